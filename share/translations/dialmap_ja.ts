<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>InterfaceTranslation</name>
    <message>
        <source>English</source>
        <comment>name of the interface language, in that language</comment>
        <translation>日本語</translation>
    </message>
</context>
</TS>
