<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
</TS>
