<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
