<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>RowRules</name>
    <message>
        <source>%1 %2 不在 %3..%4 之内</source>
        <translation>%1 %2 is outside %3..%4</translation>
    </message>
    <message>
        <source>传呼号</source>
        <translation>pager number</translation>
    </message>
    <message>
        <source>地址码为空</source>
        <translation>the address is empty</translation>
    </message>
    <message>
        <source>地址码 %1 不是 1 到 7 位十进制数字</source>
        <translation>address %1 is not 1 to 7 decimal digits</translation>
    </message>
    <message>
        <source>地址码 %1 大于 %2</source>
        <translation>address %1 is above %2</translation>
    </message>
    <message>
        <source>接收机类型</source>
        <translation>receiver type</translation>
    </message>
    <message>
        <source>手持呼叫器编号</source>
        <translation>handheld number</translation>
    </message>
    <message>
        <source>特征码 %1 不是 4 位十六进制数字</source>
        <translation>feature code %1 is not 4 hexadecimal digits</translation>
    </message>
    <message>
        <source>特征码 %1 在主机上表示空位</source>
        <translation>feature code %1 marks an empty slot on the host</translation>
    </message>
    <message>
        <source>特征码 %1 不是 6 位或 12 位十六进制数字</source>
        <translation>feature code %1 is not 6 or 12 hexadecimal digits</translation>
    </message>
    <message>
        <source>呼叫器号</source>
        <translation>caller number</translation>
    </message>
    <message>
        <source>追呼类型</source>
        <translation>escalation</translation>
    </message>
    <message>
        <source>特征码类型</source>
        <translation>code type</translation>
    </message>
    <message>
        <source>文字不是有效的 UTF-8</source>
        <translation>the text is not valid UTF-8</translation>
    </message>
    <message>
        <source>文字含有 NUL 字符</source>
        <translation>the text holds a NUL character</translation>
    </message>
    <message>
        <source>%1 含有主机无法显示的字符</source>
        <translation>%1 holds a character the host cannot show</translation>
    </message>
</context>
</TS>
