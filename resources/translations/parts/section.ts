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
    <name>QuickCurveDialog</name>
    <message>
        <source>Save resistivity &amp;&amp; ip samples</source>
        <translation>Сохранить точки сопротивления и ВП</translation>
    </message>
</context>
</TS>
