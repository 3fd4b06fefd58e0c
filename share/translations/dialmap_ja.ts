<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>CDlgConfBox</name>
    <message>
        <source>Box Registration</source>
        <translation>ボックス登録</translation>
    </message>
    <message>
        <source>Ed&amp;it...</source>
        <translation>編集(&amp;I)...</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>削除(&amp;L)</translation>
    </message>
</context>
<context>
    <name>CDlgConfBoxReg</name>
    <message>
        <source>Subaddress Confidential Box</source>
        <translation>Fコード親展ボックス</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>&amp;Subaddress</source>
        <translation>Fコード(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Password</source>
        <translation>パスワード(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Orvex RX</source>
        <translation>Orvex受信(&amp;O)</translation>
    </message>
</context>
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
    <name>CDlgEncBox</name>
    <message>
        <source>Encryption Box</source>
        <translation>暗号ボックス</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>&amp;Box No.</source>
        <translation>ボックス番号(&amp;B)</translation>
    </message>
    <message>
        <source>Box &amp;ID</source>
        <translation>ボックスID(&amp;I)</translation>
    </message>
    <message>
        <source>Encryption &amp;Code</source>
        <translation>暗号キー番号(&amp;C)</translation>
    </message>
    <message>
        <source>Choose or register an encryption key</source>
        <translation>暗号キーを選択または登録します</translation>
    </message>
    <message>
        <source>&amp;Print on RX</source>
        <translation>受信印刷(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Orvex RX</source>
        <translation>Orvex受信(&amp;O)</translation>
    </message>
</context>
<context>
    <name>CDlgEncKeyReg</name>
    <message>
        <source>Encryption Key Registration</source>
        <translation>暗号キーの登録</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>&amp;Encryption Key</source>
        <translation>暗号キー(&amp;E)</translation>
    </message>
</context>
<context>
    <name>CDlgEncKeySel</name>
    <message>
        <source>Encryption Key Selection</source>
        <translation>暗号キーの選択</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>編集(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
</context>
<context>
    <name>CDlgOwnInfo</name>
    <message>
        <source>Own Information</source>
        <translation>自局情報</translation>
    </message>
    <message>
        <source>Own Name</source>
        <translation>自局名</translation>
    </message>
    <message>
        <source>Own Name (Full-width)</source>
        <translation>自局名(全角)</translation>
    </message>
    <message>
        <source>Own Tel</source>
        <translation>自局電話番号</translation>
    </message>
    <message>
        <source>Own Tel (Port 2)</source>
        <translation>自局電話番号(ポート2)</translation>
    </message>
    <message>
        <source>Own ID</source>
        <translation>自局ID</translation>
    </message>
    <message>
        <source>Own Name (Half-width)</source>
        <translation>自局名(半角)</translation>
    </message>
    <message>
        <source>Own Tel (Port 1)</source>
        <translation>自局電話番号(ポート1)</translation>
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
    <name>CDlgPcFax</name>
    <message>
        <source>Orvex Setting</source>
        <translation>Orvex設定</translation>
    </message>
    <message>
        <source>Save TX Original</source>
        <translation>送信原稿保存</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>ファイル形式</translation>
    </message>
    <message>
        <source>Orvex RX</source>
        <translation>Orvex受信</translation>
    </message>
    <message>
        <source>Print Here</source>
        <translation>自局印刷</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Save Folder No.</source>
        <translation>保存フォルダ番号</translation>
    </message>
    <message>
        <source>P1</source>
        <translation>P1</translation>
    </message>
    <message>
        <source>P2</source>
        <translation>P2</translation>
    </message>
    <message>
        <source>IP Address or Host Name</source>
        <translation>IPアドレスまたはホスト名</translation>
    </message>
    <message>
        <source>Admin&apos;s E-mail Address</source>
        <translation>管理者メールアドレス</translation>
    </message>
    <message>
        <source>SMTP Authentication Account</source>
        <translation>SMTP認証アカウント</translation>
    </message>
    <message>
        <source>SMTP Authentication Password</source>
        <translation>SMTP認証パスワード</translation>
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
