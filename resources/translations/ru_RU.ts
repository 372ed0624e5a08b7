<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ASectionCW</name>
    <message>
        <source>Remove resistivity &amp;&amp; ip samples</source>
        <translation>Удалить точки сопротивления и ВП</translation>
    </message>
    <message>
        <source>Remove topography samples</source>
        <translation>Удалить точки рельефа</translation>
    </message>
    <message>
        <source>Save resistivity &amp;&amp; ip samples</source>
        <translation>Сохранить точки сопротивления и ВП</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Save points</source>
        <translation>Сохранить точки</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Вписать</translation>
    </message>
    <message>
        <source>Pixel size:</source>
        <translation>Размер пикселя:</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Глубина</translation>
    </message>
    <message>
        <source>[m]</source>
        <translation>[м]</translation>
    </message>
    <message>
        <source>Resistivity</source>
        <translation>Сопротивление</translation>
    </message>
    <message>
        <source>[Ohm*m]</source>
        <translation>[Ом*м]</translation>
    </message>
    <message>
        <source>Chargeability</source>
        <translation>Поляризуемость</translation>
    </message>
    <message>
        <source>[mV/V]</source>
        <translation>[мВ/В]</translation>
    </message>
    <message>
        <source>Horizontal position [m]</source>
        <translation>Положение по горизонтали [м]</translation>
    </message>
    <message>
        <source>Height [m]</source>
        <translation>Высота [м]</translation>
    </message>
    <message>
        <source>Resistivity [Ohm*m]</source>
        <translation>Сопротивление [Ом*м]</translation>
    </message>
    <message>
        <source>Chargeability [mV/V]</source>
        <translation>Поляризуемость [мВ/В]</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>Failed to open file.</source>
        <translation>Не удалось открыть файл.</translation>
    </message>
    <message>
        <source>Failed to write file.</source>
        <translation>Не удалось записать файл.</translation>
    </message>
</context>
<context>
    <name>AboutTerev</name>
    <message>
        <source>Copyright %1 The Terev developers</source>
        <translation>Copyright %1 Разработчики Terev</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Версия:</translation>
    </message>
    <message>
        <source>eng</source>
        <translation>rus</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Лицензия</translation>
    </message>
    <message>
        <source>About Terev</source>
        <translation>О программе Terev</translation>
    </message>
</context>
<context>
    <name>CableInfoDialog</name>
    <message>
        <source>Table</source>
        <translation>Таблица</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Grounding resistance</source>
        <translation>Сопротивление заземления</translation>
    </message>
    <message>
        <source>kOhm</source>
        <translation>кОм</translation>
    </message>
    <message>
        <source>Electrode</source>
        <translation>Электрод</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Вкл.</translation>
    </message>
</context>
<context>
    <name>DataLoader</name>
    <message>
        <source>Load resistivity &amp; ip data files</source>
        <translation>Загрузка файлов данных сопротивления и ВП</translation>
    </message>
    <message>
        <source>Load topography data files</source>
        <translation>Загрузка файлов рельефа</translation>
    </message>
    <message>
        <source>File with name %1 is already loaded.</source>
        <translation>Файл с именем %1 уже загружен.</translation>
    </message>
    <message>
        <source>File %1 has unknown type or corrupted.</source>
        <translation>Файл %1 имеет неизвестный формат или повреждён.</translation>
    </message>
    <message>
        <source>File %1 appears to corrupted.</source>
        <translation>Файл %1, по-видимому, повреждён.</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Electrodes</source>
        <translation>Электроды</translation>
    </message>
    <message>
        <source>Spacing [m]</source>
        <translation>Шаг [м]</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Измерения</translation>
    </message>
    <message>
        <source>Horizontal position [m]</source>
        <translation>Положение на профиле [м]</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>File %1 can only be exported to ERTLab *.data or Excel *.csv formats. Export?</source>
        <translation>Файл %1 можно экспортировать только в форматы ERTLab *.data или Excel *.csv. Экспортировать?</translation>
    </message>
    <message>
        <source>ERTLab data files</source>
        <translation>Файлы данных ERTLab</translation>
    </message>
    <message>
        <source>Excel data files</source>
        <translation>Файлы данных Excel</translation>
    </message>
    <message>
        <source>Export file</source>
        <translation>Экспорт файла</translation>
    </message>
    <message>
        <source>Failed to export file.</source>
        <translation>Не удалось экспортировать файл.</translation>
    </message>
    <message>
        <source>output current value must be positive.</source>
        <translation>ток в питающей линии должен быть положительным.</translation>
    </message>
    <message>
        <source>only one of Tx electrodes can be remote.</source>
        <translation>только один из питающих электродов может быть удалённым.</translation>
    </message>
    <message>
        <source>some electrodes have equal coordinates.</source>
        <translation>у некоторых электродов совпадают координаты.</translation>
    </message>
    <message>
        <source>File: %1, line %2:</source>
        <translation>Файл: %1, строка %2:</translation>
    </message>
    <message>
        <source>File: %1:</source>
        <translation>Файл: %1:</translation>
    </message>
    <message>
        <source>total profile length is too big.</source>
        <translation>общая длина профиля слишком велика.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>[electrode]</source>
        <translation>[электрод]</translation>
    </message>
    <message>
        <source>[m]</source>
        <translation>[м]</translation>
    </message>
    <message>
        <source>[mA]</source>
        <translation>[мА]</translation>
    </message>
    <message>
        <source>[V]</source>
        <translation>[В]</translation>
    </message>
    <message>
        <source>[mV]</source>
        <translation>[мВ]</translation>
    </message>
    <message>
        <source>[Ohm]</source>
        <translation>[Ом]</translation>
    </message>
    <message>
        <source>[mV/V]</source>
        <translation>[мВ/В]</translation>
    </message>
    <message>
        <source>Electrode</source>
        <translation>Электрод</translation>
    </message>
    <message>
        <source>X[m]</source>
        <translation>X[м]</translation>
    </message>
    <message>
        <source>Y[m]</source>
        <translation>Y[м]</translation>
    </message>
    <message>
        <source>Z[m]</source>
        <translation>Z[м]</translation>
    </message>
</context>
<context>
    <name>ErtHelperDialog</name>
    <message>
        <source>X location [m]</source>
        <translation>Координата X [м]</translation>
    </message>
    <message>
        <source>Y location [m]</source>
        <translation>Координата Y [м]</translation>
    </message>
    <message>
        <source>Z location [m]</source>
        <translation>Координата Z [м]</translation>
    </message>
    <message>
        <source>Terrain elevation [m]</source>
        <translation>Отметка рельефа [м]</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>ВП</translation>
    </message>
    <message>
        <source>First IP sample:</source>
        <translation>Первый отсчёт ВП:</translation>
    </message>
    <message>
        <source>Last IP sample:</source>
        <translation>Последний отсчёт ВП:</translation>
    </message>
    <message>
        <source>IP window [ms]:</source>
        <translation>Окно ВП [мс]:</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>Terrain elevation must be greater than Z location.</source>
        <translation>Отметка рельефа должна быть больше координаты Z.</translation>
    </message>
</context>
<context>
    <name>IpDecayCurve</name>
    <message>
        <source>Time [ms]</source>
        <translation>Время [мс]</translation>
    </message>
    <message>
        <source>Induced polarization curve [mV]</source>
        <translation>Кривая вызванной поляризации [мВ]</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Load resistivity &amp;&amp; ip data files</source>
        <translation>Загрузить файлы сопротивления и ВП</translation>
    </message>
    <message>
        <source>Load topography data files</source>
        <translation>Загрузить файлы топографии</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>Новый проект</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>Сохранить проект</translation>
    </message>
    <message>
        <source>Save project as...</source>
        <translation>Сохранить проект как...</translation>
    </message>
    <message>
        <source>Load project</source>
        <translation>Загрузить проект</translation>
    </message>
    <message>
        <source>Export project</source>
        <translation>Экспорт проекта</translation>
    </message>
    <message>
        <source>Create KML file</source>
        <translation>Создать файл KML</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
    <message>
        <source>IP curve</source>
        <translation>Кривая ВП</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>О Qt</translation>
    </message>
    <message>
        <source>About Terev</source>
        <translation>О программе Terev</translation>
    </message>
    <message>
        <source>Resistivity &amp;&amp; IP</source>
        <translation>Сопротивление и ВП</translation>
    </message>
    <message>
        <source>Topoghraphy</source>
        <translation>Топография</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Данные</translation>
    </message>
    <message>
        <source>History</source>
        <translation>История</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>Таблицы</translation>
    </message>
    <message>
        <source>Sounding curves</source>
        <translation>Кривые зондирования</translation>
    </message>
    <message>
        <source>Profile diagrams</source>
        <translation>Графики профилей</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Разрез</translation>
    </message>
    <message>
        <source>IP window delay [ms]:</source>
        <translation>Задержка окна ВП [мс]:</translation>
    </message>
    <message>
        <source>IP window duration [ms]:</source>
        <translation>Длительность окна ВП [мс]:</translation>
    </message>
    <message>
        <source>Show data:</source>
        <translation>Показывать:</translation>
    </message>
    <message>
        <source>Resistivity</source>
        <translation>Сопротивление</translation>
    </message>
    <message>
        <source>Chargeability</source>
        <translation>Поляризуемость</translation>
    </message>
    <message>
        <source>Project was modified. Save?</source>
        <translation>Проект изменён. Сохранить?</translation>
    </message>
    <message>
        <source>Terev projects</source>
        <translation>Проекты Terev</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>Failed to save project.</source>
        <translation>Не удалось сохранить проект.</translation>
    </message>
    <message>
        <source>Failed to load project.</source>
        <translation>Не удалось загрузить проект.</translation>
    </message>
    <message>
        <source>Update is available. Download?</source>
        <translation>Доступно обновление. Загрузить?</translation>
    </message>
    <message>
        <source>No updates available.</source>
        <translation>Обновлений нет.</translation>
    </message>
    <message>
        <source>Save update</source>
        <translation>Сохранить обновление</translation>
    </message>
    <message>
        <source>Failed to save update.</source>
        <translation>Не удалось сохранить обновление.</translation>
    </message>
    <message>
        <source>Failed to check for updates.</source>
        <translation>Не удалось проверить обновления.</translation>
    </message>
</context>
<context>
    <name>ManagerMenu</name>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Electrodes info</source>
        <translation>Информация об электродах</translation>
    </message>
</context>
<context>
    <name>MsrInfoWidget</name>
    <message>
        <source>Measurement
options</source>
        <translation>Параметры
измерения</translation>
    </message>
    <message>
        <source>Pulse [ms]:</source>
        <translation>Импульс [мс]:</translation>
    </message>
    <message>
        <source>Pause [ms]:</source>
        <translation>Пауза [мс]:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>ВП:</translation>
    </message>
    <message>
        <source>Min. stacking:</source>
        <translation>Мин. накоплений:</translation>
    </message>
    <message>
        <source>Max. stacking:</source>
        <translation>Макс. накоплений:</translation>
    </message>
    <message>
        <source>Deviation [%]:</source>
        <translation>Отклонение [%]:</translation>
    </message>
    <message>
        <source>Out. voltage:</source>
        <translation>Вых. напряжение:</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
</context>
<context>
    <name>PDiagramsCW</name>
    <message>
        <source>Fit</source>
        <translation>Вписать</translation>
    </message>
    <message>
        <source>Scale factor:</source>
        <translation>Масштаб:</translation>
    </message>
    <message>
        <source>Pseudo-center [m]</source>
        <translation>Псевдоцентр [м]</translation>
    </message>
    <message>
        <source>Pseudo-depth altered by </source>
        <translation>Псевдоглубина, смещённая по </translation>
    </message>
    <message>
        <source>resistivity [m]</source>
        <translation>сопротивлению [м]</translation>
    </message>
    <message>
        <source>chargeability [m]</source>
        <translation>поляризуемости [м]</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Wenner A</source>
        <translation>Веннер α</translation>
    </message>
    <message>
        <source>Rec. Wenner A</source>
        <translation>Взаимн. Веннер α</translation>
    </message>
    <message>
        <source>Wenner B</source>
        <translation>Веннер β</translation>
    </message>
    <message>
        <source>Rec. Wenner B</source>
        <translation>Взаимн. Веннер β</translation>
    </message>
    <message>
        <source>Wenner G</source>
        <translation>Веннер γ</translation>
    </message>
    <message>
        <source>Rec. Wenner G</source>
        <translation>Взаимн. Веннер γ</translation>
    </message>
    <message>
        <source>Schlumberger</source>
        <translation>Шлюмберже</translation>
    </message>
    <message>
        <source>Rec. Schlumberger</source>
        <translation>Взаимн. Шлюмберже</translation>
    </message>
    <message>
        <source>Dipole-Dipole</source>
        <translation>Диполь-диполь</translation>
    </message>
    <message>
        <source>Rec. Dipole-Dipole</source>
        <translation>Взаимн. диполь-диполь</translation>
    </message>
    <message>
        <source>Forward Pole-Dipole</source>
        <translation>Полюс-диполь прямая</translation>
    </message>
    <message>
        <source>Backward Pole-Dipole</source>
        <translation>Полюс-диполь обратная</translation>
    </message>
    <message>
        <source>Pole-Pole</source>
        <translation>Полюс-полюс</translation>
    </message>
    <message>
        <source>Rec. Pole-Pole</source>
        <translation>Взаимн. полюс-полюс</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Градиент</translation>
    </message>
    <message>
        <source>Rec. Gradient</source>
        <translation>Взаимн. градиент</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Brava 48 / Tundo 48</source>
        <translation>Brava 48 / Tundo 48</translation>
    </message>
    <message>
        <source>Brava 64 / Tundo 64</source>
        <translation>Brava 64 / Tundo 64</translation>
    </message>
    <message>
        <source>Wenner</source>
        <translation>Веннер</translation>
    </message>
    <message>
        <source>Reciprocal Wenner</source>
        <translation>Взаимная Веннер</translation>
    </message>
    <message>
        <source>Reciprocal Schlumberger</source>
        <translation>Взаимная Шлюмберже</translation>
    </message>
    <message>
        <source>Reciprocal Dipole-Dipole</source>
        <translation>Взаимная диполь-диполь</translation>
    </message>
    <message>
        <source>Reciprocal Pole-Pole</source>
        <translation>Взаимная полюс-полюс</translation>
    </message>
    <message>
        <source>Reciprocal Gradient</source>
        <translation>Взаимная градиент</translation>
    </message>
    <message>
        <source>Unknown array</source>
        <translation>Неизвестная установка</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>Центральный блок</translation>
    </message>
    <message>
        <source>Internal battery indicator</source>
        <translation>Индикатор внутренней батареи</translation>
    </message>
    <message>
        <source>External battery indicator</source>
        <translation>Индикатор внешней батареи</translation>
    </message>
    <message>
        <source>Moisture indicator</source>
        <translation>Датчик влажности</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Динамик</translation>
    </message>
    <message>
        <source>Real-time clock</source>
        <translation>Часы реального времени</translation>
    </message>
    <message>
        <source>Reference voltage unit</source>
        <translation>Источник опорного напряжения</translation>
    </message>
    <message>
        <source>Internal transmitter</source>
        <translation>Встроенный генератор</translation>
    </message>
    <message>
        <source>Output voltage receiver</source>
        <translation>Измеритель выходного напряжения</translation>
    </message>
    <message>
        <source>Output current receiver</source>
        <translation>Измеритель выходного тока</translation>
    </message>
    <message>
        <source>Transmitter switch</source>
        <translation>Коммутатор генератора</translation>
    </message>
    <message>
        <source>Input voltage receiver %1</source>
        <translation>Измеритель входного напряжения %1</translation>
    </message>
    <message>
        <source>Input voltage receiver %1 switch</source>
        <translation>Коммутатор измерителя входного напряжения %1</translation>
    </message>
    <message>
        <source>Unknown device</source>
        <translation>Неизвестное устройство</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Успешно</translation>
    </message>
    <message>
        <source>Simulated error</source>
        <translation>Имитация ошибки</translation>
    </message>
    <message>
        <source>Can not establish connection with core</source>
        <translation>Не удаётся установить связь с центральным блоком</translation>
    </message>
    <message>
        <source>Can not send command</source>
        <translation>Не удаётся отправить команду</translation>
    </message>
    <message>
        <source>Can not receive data</source>
        <translation>Не удаётся получить данные</translation>
    </message>
    <message>
        <source>Device &quot;%1&quot; does not respond</source>
        <translation>Устройство «%1» не отвечает</translation>
    </message>
    <message>
        <source>External battery is low</source>
        <translation>Низкий заряд внешней батареи</translation>
    </message>
    <message>
        <source>Condensation inside</source>
        <translation>Конденсат внутри прибора</translation>
    </message>
    <message>
        <source>Short circuit (detected by software)</source>
        <translation>Короткое замыкание (обнаружено программно)</translation>
    </message>
    <message>
        <source>Short circuit (detected by hardware)</source>
        <translation>Короткое замыкание (обнаружено аппаратно)</translation>
    </message>
    <message>
        <source>Open circuit (detected by software)</source>
        <translation>Обрыв цепи (обнаружен программно)</translation>
    </message>
    <message>
        <source>Too high output power</source>
        <translation>Слишком большая выходная мощность</translation>
    </message>
    <message>
        <source>W</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Transmitter is out of service</source>
        <translation>Генератор неисправен</translation>
    </message>
    <message>
        <source>External battery is low or short circuit</source>
        <translation>Низкий заряд внешней батареи или короткое замыкание</translation>
    </message>
    <message>
        <source>Transmitter is overheated</source>
        <translation>Перегрев генератора</translation>
    </message>
    <message>
        <source>Canceled by user</source>
        <translation>Отменено пользователем</translation>
    </message>
    <message>
        <source>Code bug</source>
        <translation>Ошибка в программе</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>Load data</source>
        <translation>Загрузка данных</translation>
    </message>
    <message>
        <source>Remove data</source>
        <translation>Удаление данных</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включение</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключение</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Разворот</translation>
    </message>
    <message>
        <source>Unrotate</source>
        <translation>Отмена разворота</translation>
    </message>
    <message>
        <source>Move %1 from %2 to %3</source>
        <translation>Перемещение %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Enable %1 samples</source>
        <translation>Включение измерений: %1</translation>
    </message>
    <message>
        <source>Disable %1 samples</source>
        <translation>Отключение измерений: %1</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включён</translation>
    </message>
    <message>
        <source>Rotated</source>
        <translation>Развёрнут</translation>
    </message>
    <message>
        <source>Position, m</source>
        <translation>Положение, м</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>Свойство</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>QuickCurveDialog</name>
    <message>
        <source>Save resistivity &amp;&amp; ip samples</source>
        <translation>Сохранить точки сопротивления и ВП</translation>
    </message>
</context>
<context>
    <name>SCurvesCW</name>
    <message>
        <source>Fit</source>
        <translation>Вписать</translation>
    </message>
    <message>
        <source>Pseudo-depth [m]</source>
        <translation>Псевдоглубина [м]</translation>
    </message>
    <message>
        <source>Chargeability [mV/V]</source>
        <translation>Поляризуемость [мВ/В]</translation>
    </message>
    <message>
        <source>Resistivity [Ohm*m]</source>
        <translation>Сопротивление [Ом*м]</translation>
    </message>
</context>
<context>
    <name>TableCW</name>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Resistivity &amp;&amp; IP</source>
        <translation>Сопротивление и ВП</translation>
    </message>
    <message>
        <source>Toporgaphy</source>
        <translation>Топография</translation>
    </message>
</context>
<context>
    <name>TopManagerSettings</name>
    <message>
        <source>SUMMARY</source>
        <translation>СВОДКА</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Измерения</translation>
    </message>
    <message>
        <source>Length, m</source>
        <translation>Длина, м</translation>
    </message>
    <message>
        <source>Position range, m</source>
        <translation>Диапазон положений, м</translation>
    </message>
    <message>
        <source>Height range, m</source>
        <translation>Диапазон высот, м</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>ПАРАМЕТРЫ</translation>
    </message>
</context>
<context>
    <name>TopTableCWModel</name>
    <message>
        <source>Enabled</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Position [m]</source>
        <translation>Положение [м]</translation>
    </message>
    <message>
        <source>Height [m]</source>
        <translation>Высота [м]</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>New project</source>
        <translation>Новый проект</translation>
    </message>
    <message>
        <source>Load resistivity &amp; ip data files</source>
        <translation>Загрузка файлов данных сопротивления и ВП</translation>
    </message>
    <message>
        <source>Simple text data</source>
        <translation>Простые текстовые данные</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>Load topography data files</source>
        <translation>Загрузка файлов рельефа</translation>
    </message>
    <message>
        <source>Terev topography files</source>
        <translation>Файлы рельефа Terev</translation>
    </message>
    <message>
        <source>Res2DInv data files</source>
        <translation>Файлы данных Res2DInv</translation>
    </message>
    <message>
        <source>ERTLab data files</source>
        <translation>Файлы данных ERTLab</translation>
    </message>
    <message>
        <source>Excel data files</source>
        <translation>Файлы данных Excel</translation>
    </message>
    <message>
        <source>Export project</source>
        <translation>Экспорт проекта</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>Failed to write CSV file.</source>
        <translation>Не удалось записать файл CSV.</translation>
    </message>
    <message>
        <source>Failed to write DATA file.</source>
        <translation>Не удалось записать файл DATA.</translation>
    </message>
    <message>
        <source>Failed to write DAT file.</source>
        <translation>Не удалось записать файл DAT.</translation>
    </message>
    <message>
        <source>Topography data contains samples with equal positions</source>
        <translation>Данные рельефа содержат точки с совпадающим положением</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>This is not supported by Res2DInv.</source>
        <translation>Res2DInv это не поддерживает.</translation>
    </message>
    <message>
        <source>Create KML file</source>
        <translation>Создание файла KML</translation>
    </message>
    <message>
        <source>KML files</source>
        <translation>Файлы KML</translation>
    </message>
    <message>
        <source>Failed to create KML file.</source>
        <translation>Не удалось создать файл KML.</translation>
    </message>
    <message>
        <source>[m]</source>
        <translation>[м]</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Центр</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Глубина</translation>
    </message>
    <message>
        <source>[mA]</source>
        <translation>[мА]</translation>
    </message>
    <message>
        <source>[V]</source>
        <translation>[В]</translation>
    </message>
    <message>
        <source>[mV]</source>
        <translation>[мВ]</translation>
    </message>
    <message>
        <source>[Ohm*m]</source>
        <translation>[Ом*м]</translation>
    </message>
    <message>
        <source>[mV/V]</source>
        <translation>[мВ/В]</translation>
    </message>
    <message>
        <source>IP window %1 [mV]</source>
        <translation>Окно ВП %1 [мВ]</translation>
    </message>
    <message>
        <source>Position [m]</source>
        <translation>Положение [м]</translation>
    </message>
    <message>
        <source>Height [m]</source>
        <translation>Высота [м]</translation>
    </message>
</context>
<context>
    <name>ZanManagerSettings</name>
    <message>
        <source>SUMMARY</source>
        <translation>СВОДКА</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Прибор</translation>
    </message>
    <message>
        <source>Array</source>
        <translation>Установка</translation>
    </message>
    <message>
        <source>Cable spacing [m]</source>
        <translation>Шаг электродов [м]</translation>
    </message>
    <message>
        <source>Length, m</source>
        <translation>Длина, м</translation>
    </message>
    <message>
        <source>Position range, m</source>
        <translation>Диапазон положений, м</translation>
    </message>
    <message>
        <source>Depth range, m</source>
        <translation>Диапазон глубин, м</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Измерения</translation>
    </message>
    <message>
        <source>GPS data</source>
        <translation>Данные GPS</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Широта</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Долгота</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>ПАРАМЕТРЫ</translation>
    </message>
</context>
<context>
    <name>ZanRangeFilterDialog</name>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Центр</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Глубина</translation>
    </message>
</context>
<context>
    <name>ZanTableCWModel</name>
    <message>
        <source>[m]</source>
        <translation>[м]</translation>
    </message>
    <message>
        <source>[mV]</source>
        <translation>[мВ]</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Центр</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Глубина</translation>
    </message>
    <message>
        <source>[mA]</source>
        <translation>[мА]</translation>
    </message>
    <message>
        <source>[V]</source>
        <translation>[В]</translation>
    </message>
    <message>
        <source>[Ohm*m]</source>
        <translation>[Ом*м]</translation>
    </message>
    <message>
        <source>[mV/V]</source>
        <translation>[мВ/В]</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
</context>
</TS>
