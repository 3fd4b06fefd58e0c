<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>CDestinationList</name>
    <message>
        <source>&amp;Add</source>
        <translation>追加(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>C&amp;hain Deletion</source>
        <translation>チェーン削除(&amp;H)</translation>
    </message>
</context>
<context>
    <name>CDlgAddDest</name>
    <message>
        <source>Add new destination</source>
        <translation>宛先の追加</translation>
    </message>
    <message>
        <source>&amp;Possible dials to add.</source>
        <translation>追加できるダイヤル(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Add&gt;&gt;</source>
        <translation>追加&gt;&gt;(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;New Fax No.</source>
        <translation>FAX番号入力(&amp;N)</translation>
    </message>
    <message>
        <source>Destina&amp;tion to be added</source>
        <translation>追加する宛先(&amp;T)</translation>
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
    <name>CDlgInputFaxNo</name>
    <message>
        <source>Input Fax No.</source>
        <translation>FAX番号入力</translation>
    </message>
    <message>
        <source>&amp;Fax No.:</source>
        <translation>FAX番号(&amp;F):</translation>
    </message>
    <message>
        <source>Dial Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>N&amp;ormal</source>
        <translation>通常(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Subaddress</source>
        <translation>Fコード(&amp;S)</translation>
    </message>
    <message>
        <source>Su&amp;baddress:</source>
        <translation>Fコード(&amp;B):</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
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
