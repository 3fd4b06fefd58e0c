<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>CDlgDiagRx</name>
    <message>
        <source>Connect to the Orvex</source>
        <translation>Orvexに接続</translation>
    </message>
    <message>
        <source>Orvex Address:</source>
        <translation>Orvexアドレス:</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>検索...</translation>
    </message>
    <message>
        <source>Offline Edit</source>
        <translation>オフライン編集</translation>
    </message>
    <message>
        <source>New Data</source>
        <translation>新規データ</translation>
    </message>
    <message>
        <source>Saved File</source>
        <translation>保存ファイル</translation>
    </message>
    <message>
        <source>Start Editing</source>
        <translation>編集開始</translation>
    </message>
</context>
<context>
    <name>CDlgPassword</name>
    <message>
        <source>Administrator Password</source>
        <translation>管理者パスワード</translation>
    </message>
    <message>
        <source>Orvex Address:</source>
        <translation>Orvexアドレス:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>パスワード:</translation>
    </message>
</context>
<context>
    <name>CDlgSearch</name>
    <message>
        <source>Orvex List</source>
        <translation>Orvex一覧</translation>
    </message>
    <message>
        <source>Orvex Address:</source>
        <translation>Orvexアドレス:</translation>
    </message>
    <message>
        <source>Start Searching</source>
        <translation>検索開始</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>InterfaceTranslation</name>
    <message>
        <source>English</source>
        <comment>name of the interface language, in that language</comment>
        <translation>日本語</translation>
    </message>
</context>
</TS>
