<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>px::MainWindow</name>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
</context>
</TS>
