<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
</TS>
