<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
</TS>
