<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>BookPrinter</name>
    <message>
        <source>Abbreviated Dial</source>
        <translation>短縮ダイヤル</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>ダイヤル</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>宛先名</translation>
    </message>
    <message>
        <source>Fax Number</source>
        <translation>FAX番号</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Destinations</source>
        <translation>宛先</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>宛先登録</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Dialmap</source>
        <translation>Dialmapのバージョン情報</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Copyright © 2026 the Dialmap developers</source>
        <translation>Copyright © 2026 Dialmap開発者</translation>
    </message>
    <message>
        <source>Built with Qt %1, running on Qt %2</source>
        <translation>Qt %1でビルド、Qt %2で実行中</translation>
    </message>
    <message>
        <source>Dialmap Help</source>
        <translation>Dialmapヘルプ</translation>
    </message>
</context>
<context>
    <name>CBookTools</name>
    <message>
        <source>PDF file (*.pdf)|*.pdf|</source>
        <translation>PDFファイル (*.pdf)|*.pdf|</translation>
    </message>
    <message>
        <source>Nothing was found that the device would refuse or misdial.</source>
        <translation>機器が受け付けないデータや誤ったダイヤルになるデータはありません。</translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s) that the device would refuse or misdial:</source>
        <translation>
            <numerusform>機器が受け付けないデータや誤ったダイヤルになるデータが%n件あります。</numerusform>
        </translation>
    </message>
    <message>
        <source>Check Data</source>
        <translation>データのチェック</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>登録</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>問題</translation>
    </message>
    <message>
        <source>Exported to %1</source>
        <translation>%1にエクスポートしました</translation>
    </message>
    <message>
        <source>PDF saved to %1</source>
        <translation>PDFを%1に保存しました</translation>
    </message>
</context>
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
    <name>CDlg1Tch</name>
    <message>
        <source>Dial Registration</source>
        <translation>ダイヤル登録</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>新規(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Copy...</source>
        <translation>コピー(&amp;C)...</translation>
    </message>
    <message>
        <source>Re&amp;place...</source>
        <translation>置換(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;Sort...</source>
        <translation>並べ替え(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>取り込み(&amp;I)...</translation>
    </message>
    <message>
        <source>Edi&amp;t...</source>
        <translation>編集(&amp;T)...</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>削除(&amp;L)</translation>
    </message>
    <message>
        <source>New dial</source>
        <translation>ダイヤルの新規登録</translation>
    </message>
    <message>
        <source>Edit dial %1</source>
        <translation>ダイヤル%1の編集</translation>
    </message>
    <message>
        <source>Copy dial %1</source>
        <translation>ダイヤル%1のコピー</translation>
    </message>
    <message>
        <source>&amp;Registered</source>
        <translation>登録件数(&amp;R)</translation>
    </message>
    <message>
        <source>Dial List</source>
        <translation>ダイヤル一覧</translation>
    </message>
</context>
<context>
    <name>CDlgAbbr</name>
    <message>
        <source>Abbreviated Dial Registration</source>
        <translation>短縮ダイヤル登録</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>新規(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Copy...</source>
        <translation>コピー(&amp;C)...</translation>
    </message>
    <message>
        <source>Re&amp;place...</source>
        <translation>置換(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;Sort...</source>
        <translation>並べ替え(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>取り込み(&amp;I)...</translation>
    </message>
    <message>
        <source>Edi&amp;t...</source>
        <translation>編集(&amp;T)...</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>削除(&amp;L)</translation>
    </message>
    <message>
        <source>New entry</source>
        <translation>短縮ダイヤルの新規登録</translation>
    </message>
    <message>
        <source>Edit entry %1</source>
        <translation>短縮ダイヤル%1の編集</translation>
    </message>
    <message>
        <source>Copy entry %1</source>
        <translation>短縮ダイヤル%1のコピー</translation>
    </message>
    <message>
        <source>&amp;Registered</source>
        <translation>登録件数(&amp;R)</translation>
    </message>
    <message>
        <source>Abbreviated Dial List</source>
        <translation>短縮ダイヤル一覧</translation>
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
    <message>
        <source>Possible dials to add</source>
        <translation>追加できるダイヤル</translation>
    </message>
</context>
<context>
    <name>CDlgBookList</name>
    <message>
        <source>Double-click a row to show the entry&apos;s list.</source>
        <translation>行をダブルクリックすると、その登録の一覧を表示します。</translation>
    </message>
</context>
<context>
    <name>CDlgChainDial</name>
    <message>
        <source>Chain Dial Registration</source>
        <translation>チェーンダイヤル登録</translation>
    </message>
    <message>
        <source>Dial &amp;No.:</source>
        <translation>番号(&amp;N):</translation>
    </message>
    <message>
        <source>Chain Na&amp;me:</source>
        <translation>チェーン名(&amp;M):</translation>
    </message>
    <message>
        <source>&amp;Chain No.:</source>
        <translation>チェーン番号(&amp;C):</translation>
    </message>
    <message>
        <source>Search cha&amp;racter:</source>
        <translation>検索文字(&amp;R):</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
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
    <message>
        <source>Edit box %1</source>
        <translation>ボックス%1の編集</translation>
    </message>
    <message>
        <source>Delete 1 box</source>
        <translation>ボックス1件の削除</translation>
    </message>
    <message>
        <source>Delete %1 boxes</source>
        <translation>ボックス%1件の削除</translation>
    </message>
    <message>
        <source>Boxes that keep the documents received with their subaddress</source>
        <translation>Fコードを付けて受信した原稿を保管するボックスです</translation>
    </message>
    <message>
        <source>Boxes that receive encrypted documents</source>
        <translation>暗号化された原稿を受信するボックスです</translation>
    </message>
    <message>
        <source>Boxes that pass the documents received with their subaddress on to a list of destinations</source>
        <translation>Fコードを付けて受信した原稿を宛先一覧に中継するボックスです</translation>
    </message>
    <message>
        <source>Changes the selected box</source>
        <translation>選択したボックスを変更します</translation>
    </message>
    <message>
        <source>Deletes the selected boxes</source>
        <translation>選択したボックスを削除します</translation>
    </message>
    <message>
        <source>Box List</source>
        <translation>ボックス一覧</translation>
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
        <translation>スタートページ</translation>
    </message>
    <message>
        <source>Orvex &amp;Address:</source>
        <translation>Orvexアドレス(&amp;A):</translation>
    </message>
    <message>
        <source>&amp;Search...</source>
        <translation>検索(&amp;S)...</translation>
    </message>
    <message>
        <source>Offline Edit</source>
        <translation>オフライン編集</translation>
    </message>
    <message>
        <source>&amp;New Data</source>
        <translation>新規データ(&amp;N)</translation>
    </message>
    <message>
        <source>Saved F&amp;ile</source>
        <translation>保存ファイル(&amp;I)</translation>
    </message>
    <message>
        <source>S&amp;tart Editing</source>
        <translation>編集開始(&amp;T)</translation>
    </message>
    <message>
        <source>Searches the network for devices</source>
        <translation>ネットワーク上の機器を検索します</translation>
    </message>
    <message>
        <source>Chooses a saved data file</source>
        <translation>保存したデータファイルを選びます</translation>
    </message>
    <message>
        <source>Receives the data of the chosen device, or opens the new data or the saved file of the offline edit</source>
        <translation>選んだ機器のデータを受信するか、オフライン編集の新規データまたは保存ファイルを開きます</translation>
    </message>
    <message>
        <source>Model of the new data</source>
        <translation>新規データの機種</translation>
    </message>
    <message>
        <source>Path of the saved file</source>
        <translation>保存ファイルのパス</translation>
    </message>
    <message>
        <source>Choose the saved file</source>
        <translation>保存ファイルを選択</translation>
    </message>
</context>
<context>
    <name>CDlgDialDetail</name>
    <message>
        <source>Detail setting</source>
        <translation>詳細設定</translation>
    </message>
    <message>
        <source>Dial Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>&amp;Normal TX</source>
        <translation>通常送信(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Encryption TX</source>
        <translation>暗号送信(&amp;E)</translation>
    </message>
    <message>
        <source>S&amp;ubaddress TX</source>
        <translation>Fコード送信(&amp;U)</translation>
    </message>
    <message>
        <source>Encryption &amp;Code:</source>
        <translation>キー番号(&amp;C):</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Encryption &amp;Box No.:</source>
        <translation>暗号ボックス番号(&amp;B):</translation>
    </message>
    <message>
        <source>Subaddre&amp;ss:</source>
        <translation>Fコード(&amp;S):</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>Choose an encryption key</source>
        <translation>暗号キーを選択</translation>
    </message>
</context>
<context>
    <name>CDlgDialEntry</name>
    <message>
        <source>Abbreviated Dial Registration</source>
        <translation>短縮ダイヤル登録</translation>
    </message>
    <message>
        <source>Dial &amp;No.:</source>
        <translation>番号(&amp;N):</translation>
    </message>
    <message>
        <source>&amp;Destination:</source>
        <translation>宛先名(&amp;D):</translation>
    </message>
    <message>
        <source>Searc&amp;h character:</source>
        <translation>検索文字(&amp;H):</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Fax No.:</source>
        <translation>FAX番号(&amp;F):</translation>
    </message>
    <message>
        <source>TX Start &amp;Speed:</source>
        <translation>送信開始速度(&amp;S):</translation>
    </message>
    <message>
        <source>Detail se&amp;tting...</source>
        <translation>詳細設定(&amp;T)...</translation>
    </message>
    <message>
        <source>One-Touch Dial Registration</source>
        <translation>ワンタッチダイヤル登録</translation>
    </message>
    <message>
        <source>T&amp;ag:</source>
        <translation>索引(&amp;A):</translation>
    </message>
</context>
<context>
    <name>CDlgDialImport</name>
    <message>
        <source>Dial Import</source>
        <translation>ダイヤルの取り込み</translation>
    </message>
    <message>
        <source>Choose the column of the file that holds each field.</source>
        <translation>各項目を含むファイルの列を選んでください。</translation>
    </message>
    <message>
        <source>&amp;Destination:</source>
        <translation>宛先名(&amp;D):</translation>
    </message>
    <message>
        <source>&amp;Fax No.:</source>
        <translation>FAX番号(&amp;F):</translation>
    </message>
    <message>
        <source>&amp;Tag:</source>
        <translation>索引(&amp;T):</translation>
    </message>
    <message>
        <source>TX &amp;Start Speed:</source>
        <translation>送信開始速度(&amp;S):</translation>
    </message>
    <message>
        <source>Dial &amp;Mode:</source>
        <translation>モード(&amp;M):</translation>
    </message>
    <message>
        <source>Encry. &amp;Key:</source>
        <translation>キー番号(&amp;K):</translation>
    </message>
    <message>
        <source>&amp;Box No.:</source>
        <translation>ボックス番号(&amp;B):</translation>
    </message>
    <message>
        <source>S&amp;ubaddress:</source>
        <translation>Fコード(&amp;U):</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>Abbreviated Dial Import</source>
        <translation>短縮ダイヤルの取り込み</translation>
    </message>
    <message>
        <source>&amp;Import the File As It Is</source>
        <translation>ファイルをそのまま取り込む(&amp;I)</translation>
    </message>
    <message>
        <source>Every line becomes a row, in the order of the file, so that an overwrite keeps the file&apos;s numbering; rows with any fault are marked &quot;!&quot;.</source>
        <translation>ファイルの各行をファイルの順のまま1行ずつ取り込みます。上書きではファイルの番号順が保たれます。不備のある行には「!」が付きます。</translation>
    </message>
</context>
<context>
    <name>CDlgDirectoryImport</name>
    <message>
        <source>Import from Directory</source>
        <translation>ディレクトリからの取り込み</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>サーバー(&amp;S):</translation>
    </message>
    <message>
        <source>&amp;Base DN:</source>
        <translation>ベースDN(&amp;B):</translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation>フィルター(&amp;F):</translation>
    </message>
    <message>
        <source>&amp;CA certificates:</source>
        <translation>CA証明書(&amp;C):</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>参照(&amp;W)...</translation>
    </message>
    <message>
        <source>&amp;Unencrypted connection (anonymous reading only)</source>
        <translation>暗号化しない接続(匿名での読み込みのみ)(&amp;U)</translation>
    </message>
    <message>
        <source>Bind &amp;DN:</source>
        <translation>バインドDN(&amp;D):</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>テスト(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>読み込み(&amp;R)</translation>
    </message>
    <message>
        <source>ldap://directory.example.com</source>
        <translation>ldap://directory.example.com</translation>
    </message>
    <message>
        <source>dc=example,dc=com</source>
        <translation>dc=example,dc=com</translation>
    </message>
    <message>
        <source>empty: anonymous reading</source>
        <translation>空欄の場合は匿名で読み込みます</translation>
    </message>
    <message>
        <source>empty: the system&apos;s certificate authorities</source>
        <translation>空欄の場合はシステムの認証局を使います</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt)</source>
        <translation>証明書 (*.pem *.crt)</translation>
    </message>
    <message>
        <source>The server is not an address of the form ldap://HOST[:PORT] or ldaps://HOST[:PORT].</source>
        <translation>サーバーは、ldap://ホスト名[:ポート]またはldaps://ホスト名[:ポート]の形で入力してください。</translation>
    </message>
    <message>
        <source>The directory cannot be asked this way.</source>
        <translation>この設定ではディレクトリに問い合わせできません。</translation>
    </message>
    <message>
        <source>The server cannot be reached. Check the server name and port.</source>
        <translation>サーバーに接続できません。サーバー名とポートを確認してください。</translation>
    </message>
    <message>
        <source>The server does not offer StartTLS. Use an ldaps:// address.</source>
        <translation>サーバーがStartTLSに対応していません。ldaps://のアドレスを使ってください。</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted. Choose the file of the certificate authority that issued it.</source>
        <translation>サーバーの証明書が信頼されていません。証明書を発行した認証局のファイルを選んでください。</translation>
    </message>
    <message>
        <source>The bind was refused. Check the bind DN and the password.</source>
        <translation>バインドが拒否されました。バインドDNとパスワードを確認してください。</translation>
    </message>
    <message>
        <source>The filter is not a valid LDAP filter.</source>
        <translation>フィルターが正しいLDAPフィルターではありません。</translation>
    </message>
    <message>
        <source>The base DN is not in the directory.</source>
        <translation>ベースDNがディレクトリにありません。</translation>
    </message>
    <message>
        <source>The directory did not answer in time.</source>
        <translation>ディレクトリが時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>The directory refused the request.</source>
        <translation>ディレクトリが要求を拒否しました。</translation>
    </message>
    <message>
        <source>anonymously</source>
        <translation>匿名</translation>
    </message>
    <message>
        <source>as %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>The directory answered (bound %1), but the filter matches no entry.</source>
        <translation>ディレクトリは応答しました(バインド: %1)が、フィルターに一致するエントリーはありません。</translation>
    </message>
    <message>
        <source>The directory answered (bound %1) and the filter matches entries.</source>
        <translation>ディレクトリは応答しました(バインド: %1)。フィルターに一致するエントリーがあります。</translation>
    </message>
    <message>
        <source>The filter matches no entry.</source>
        <translation>フィルターに一致するエントリーはありません。</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n entries found has a fax number.</source>
        <translation>
            <numerusform>見つかった%n件のエントリーには、どれもFAX番号がありません。</numerusform>
        </translation>
    </message>
    <message>
        <source>Na&amp;me attributes:</source>
        <translation>名前の属性(&amp;M):</translation>
    </message>
    <message>
        <source>Fa&amp;x attribute:</source>
        <translation>FAX番号の属性(&amp;X):</translation>
    </message>
    <message>
        <source>The name attributes are not attribute names separated by /, such as displayName/cn.</source>
        <translation>名前の属性には、displayName/cnのように、属性名を/で区切って入力してください。</translation>
    </message>
    <message>
        <source>The fax attribute is not one attribute name, such as facsimileTelephoneNumber.</source>
        <translation>FAX番号の属性には、facsimileTelephoneNumberのように、属性名を1つ入力してください。</translation>
    </message>
    <message>
        <source>R&amp;eading attributes:</source>
        <translation>読みの属性(&amp;E):</translation>
    </message>
    <message>
        <source>The reading attributes are not attribute names separated by /, such as displayName;lang-ja;phonetic.</source>
        <translation>読みの属性には、displayName;lang-ja;phoneticのように、属性名を/で区切って入力してください。</translation>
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
        <translation>キー番号(&amp;C)</translation>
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
    <message>
        <source>Choose an encryption key</source>
        <translation>暗号キーを選択</translation>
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
    <message>
        <source>Change encryption keys</source>
        <translation>暗号キーの変更</translation>
    </message>
    <message>
        <source>Encryption Key List</source>
        <translation>暗号キー一覧</translation>
    </message>
</context>
<context>
    <name>CDlgExport</name>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>List</source>
        <translation>一覧</translation>
    </message>
    <message>
        <source>&amp;Abbreviated dials</source>
        <translation>短縮ダイヤル(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;One-touch dials</source>
        <translation>ワンタッチダイヤル(&amp;O)</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>文字コード</translation>
    </message>
    <message>
        <source>&amp;Code page of the interface</source>
        <translation>画面の文字コード(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;UTF-8 (with byte-order mark)</source>
        <translation>UTF-8 (BOM付き)(&amp;U)</translation>
    </message>
    <message>
        <source>Include subaddress &amp;passwords</source>
        <translation>Fコードのパスワードを含める(&amp;P)</translation>
    </message>
</context>
<context>
    <name>CDlgFleetSend</name>
    <message>
        <source>Send to Several Devices</source>
        <translation>複数の機器へ送信</translation>
    </message>
    <message>
        <source>&amp;Devices to send the address book to:</source>
        <translation>宛先登録を送信する機器(&amp;D):</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>機器</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IPアドレス</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>追加(&amp;A)...</translation>
    </message>
    <message>
        <source>Pass&amp;word...</source>
        <translation>パスワード(&amp;W)...</translation>
    </message>
    <message>
        <source>Lists to send</source>
        <translation>送信する一覧</translation>
    </message>
    <message>
        <source>A&amp;bbreviated dials</source>
        <translation>短縮ダイヤル(&amp;B)</translation>
    </message>
    <message>
        <source>D&amp;ials</source>
        <translation>ダイヤル(&amp;I)</translation>
    </message>
    <message>
        <source>B&amp;oxes</source>
        <translation>ボックス(&amp;O)</translation>
    </message>
    <message>
        <source>Encryption &amp;keys</source>
        <translation>暗号キー(&amp;K)</translation>
    </message>
    <message>
        <source>Own station information and network fax settings stay as each device holds them. A device of another model, or with other list sizes, is skipped.</source>
        <translation>自局情報とOrvex設定は各機器のものをそのまま残します。機種が違う機器や、一覧の件数が違う機器はスキップします。</translation>
    </message>
    <message>
        <source>Device / List</source>
        <translation>機器/一覧</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>宛先名</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Entries changed</source>
        <translation>変更件数</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>理由</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&lt; Bac&amp;k</source>
        <translation>&lt; 戻る(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>比較(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>送信(&amp;S)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>abbreviated dials</source>
        <translation>短縮ダイヤル</translation>
    </message>
    <message>
        <source>dials</source>
        <translation>ダイヤル</translation>
    </message>
    <message>
        <source>group and program dials</source>
        <translation>グループダイヤルとプログラムダイヤル</translation>
    </message>
    <message>
        <source>member list length</source>
        <translation>宛先一覧の長さ</translation>
    </message>
    <message>
        <source>members per list</source>
        <translation>一覧あたりの宛先数</translation>
    </message>
    <message>
        <source>name length</source>
        <translation>宛先名の長さ</translation>
    </message>
    <message>
        <source>fax number digits</source>
        <translation>FAX番号の桁数</translation>
    </message>
    <message>
        <source>encryption boxes</source>
        <translation>暗号ボックス</translation>
    </message>
    <message>
        <source>confidential boxes</source>
        <translation>Fコード親展ボックス</translation>
    </message>
    <message>
        <source>relay boxes</source>
        <translation>中継ボックス</translation>
    </message>
    <message>
        <source>encryption keys</source>
        <translation>暗号キー</translation>
    </message>
    <message>
        <source>encryption key digits</source>
        <translation>暗号キーの桁数</translation>
    </message>
    <message>
        <source>The device name cannot be resolved.</source>
        <translation>機器の名前を解決できません。</translation>
    </message>
    <message>
        <source>No connection to the device.</source>
        <translation>機器に接続できません。</translation>
    </message>
    <message>
        <source>The administrator password was refused.</source>
        <translation>管理者パスワードが受け付けられませんでした。</translation>
    </message>
    <message>
        <source>The device is of another model.</source>
        <translation>機器の機種が違います。</translation>
    </message>
    <message>
        <source>The device did not answer in time.</source>
        <translation>機器が時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>The device is busy.</source>
        <translation>機器は使用中です。</translation>
    </message>
    <message>
        <source>The connection broke during the transfer.</source>
        <translation>転送中に接続が切れました。</translation>
    </message>
    <message>
        <source>The device refused the data.</source>
        <translation>機器がデータを受け付けませんでした。</translation>
    </message>
    <message>
        <source>The device&apos;s answer cannot be understood.</source>
        <translation>機器の応答を解釈できません。</translation>
    </message>
    <message>
        <source>The transfer failed (result %1).</source>
        <translation>転送に失敗しました(結果%1)。</translation>
    </message>
    <message>
        <source>Not given</source>
        <translation>未入力</translation>
    </message>
    <message>
        <source>Given</source>
        <translation>入力済み</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>キャンセル中...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Receiving the data of each device to compare...</source>
        <translation>比較のために各機器のデータを受信しています...</translation>
    </message>
    <message>
        <source>Sending the address book...</source>
        <translation>宛先登録を送信しています...</translation>
    </message>
    <message>
        <source>%1 devices: %2 done, %3 skipped, %4 failed.</source>
        <translation>機器%1台: 完了%2台、スキップ%3台、失敗%4台。</translation>
    </message>
    <message>
        <source>What sending changes on each device. %1</source>
        <translation>送信によって各機器で変わる内容です。%1</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>送信中</translation>
    </message>
    <message>
        <source>Comparing</source>
        <translation>比較中</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Done (no changes)</source>
        <translation>完了(変更なし)</translation>
    </message>
    <message>
        <source>No changes</source>
        <translation>変更なし</translation>
    </message>
    <message>
        <source>1 entry changes</source>
        <translation>1件の変更</translation>
    </message>
    <message>
        <source>%1 entries change</source>
        <translation>%1件の変更</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>スキップ</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>No password was given.</source>
        <translation>パスワードが入力されていません。</translation>
    </message>
    <message>
        <source>The device is of class %1, the address book of class %2.</source>
        <translation>機器はクラス%1、宛先登録はクラス%2です。</translation>
    </message>
    <message>
        <source>The device&apos;s lists have other sizes (%1: %2 on the device, %3 here).</source>
        <translation>機器の一覧の件数が違います(%1: 機器は%2、このデータは%3)。</translation>
    </message>
    <message>
        <source>The device&apos;s data cannot be read.</source>
        <translation>機器のデータを読み取れません。</translation>
    </message>
    <message>
        <source>The address book holds none of the lists to send.</source>
        <translation>宛先登録に送信する一覧がありません。</translation>
    </message>
    <message>
        <source>The time limit was reached.</source>
        <translation>制限時間に達しました。</translation>
    </message>
    <message>
        <source>Cancelled before this device began.</source>
        <translation>この機器の送信を始める前にキャンセルしました。</translation>
    </message>
    <message>
        <source>Devices to send the address book to</source>
        <translation>宛先登録を送信する機器</translation>
    </message>
    <message>
        <source>1 device: %1 done, %2 skipped, %3 failed.</source>
        <translation>機器1台: 完了%1台、スキップ%2台、失敗%3台。</translation>
    </message>
</context>
<context>
    <name>CDlgGroupDial</name>
    <message>
        <source>Group Dial Registration</source>
        <translation>グループダイヤル登録</translation>
    </message>
    <message>
        <source>Dial &amp;No.:</source>
        <translation>番号(&amp;N):</translation>
    </message>
    <message>
        <source>Group Na&amp;me:</source>
        <translation>グループ名(&amp;M):</translation>
    </message>
    <message>
        <source>Program Na&amp;me:</source>
        <translation>プログラム名(&amp;M):</translation>
    </message>
    <message>
        <source>Search cha&amp;racter:</source>
        <translation>検索文字(&amp;R):</translation>
    </message>
    <message>
        <source>Set time:</source>
        <translation>送信時刻:</translation>
    </message>
    <message>
        <source>O&amp;FF</source>
        <translation>OFF(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;ON</source>
        <translation>ON(&amp;O)</translation>
    </message>
    <message>
        <source>Hour (0 to 23); Up and Down change it</source>
        <translation>時(0〜23)。上下キーで変更できます</translation>
    </message>
    <message>
        <source>Minute (0 to 59); Up and Down change it</source>
        <translation>分(0〜59)。上下キーで変更できます</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>Destination &amp;List:</source>
        <translation>宛先一覧(&amp;L):</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>時</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>分</translation>
    </message>
</context>
<context>
    <name>CDlgImportAdd</name>
    <message>
        <source>Add new address</source>
        <translation>宛先の追加</translation>
    </message>
    <message>
        <source>&amp;Possible dials to add.</source>
        <translation>追加できる宛先(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Add&gt;&gt;</source>
        <translation>追加(&amp;A)&gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Non-registered Dial</source>
        <translation>空き番号(&amp;N)</translation>
    </message>
    <message>
        <source>The addresses are paired with the free numbers from %1 on; OK adds them. To choose other numbers, select rows and a number and press Add&gt;&gt;.</source>
        <translation>取り込む宛先を空き番号%1から順に割り当てました。OKで追加します。ほかの番号にするには、行と番号を選んで[追加&gt;&gt;]を押してください。</translation>
    </message>
    <message>
        <source>%1 addresses find no free number.</source>
        <translation>%1件は空き番号がないため追加されません。</translation>
    </message>
    <message>
        <source>Possible dials to add</source>
        <translation>追加できる宛先</translation>
    </message>
</context>
<context>
    <name>CDlgImportConfirm</name>
    <message>
        <source>Confirmation of the imported contents</source>
        <translation>取り込み内容の確認</translation>
    </message>
    <message>
        <source>&amp;Imported addresses:</source>
        <translation>取り込んだ宛先(&amp;I):</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>編集(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>戻る(&amp;R)</translation>
    </message>
    <message>
        <source>Rows marked &quot;!&quot; cannot be registered; rows marked &quot;?&quot; are doubtful. Edit a row to correct it.</source>
        <translation>「!」の行は登録できません。「?」の行は内容を確認してください。行を編集して修正できます。</translation>
    </message>
    <message>
        <source>The rows are in the order of the file; an overwrite writes them in this order.</source>
        <translation>行はファイルの順に並んでいます。上書きはこの順に書き込みます。</translation>
    </message>
    <message>
        <source>The rows are sorted by %1; an overwrite writes them in the order shown. Click a column title to sort by it.</source>
        <translation>行は%1の順に並んでいます。上書きは表示の順に書き込みます。列の見出しをクリックすると並べ替えます。</translation>
    </message>
    <message>
        <source>mark</source>
        <translation>マーク</translation>
    </message>
    <message>
        <source>characters that the device cannot store</source>
        <translation>機器に登録できない文字があります</translation>
    </message>
    <message>
        <source>; </source>
        <translation>。</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>表示(&amp;S):</translation>
    </message>
    <message>
        <source>&amp;Add to Free Numbers...</source>
        <translation>空き番号に追加(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Overwrite from Number...</source>
        <translation>番号を指定して上書き(&amp;O)...</translation>
    </message>
    <message>
        <source>A&amp;dd does this with the selected rows:</source>
        <translation>選択した行の追加時の扱い(&amp;D):</translation>
    </message>
    <message>
        <source>Why marked</source>
        <translation>マークの理由</translation>
    </message>
    <message>
        <source>In the book</source>
        <translation>登録状況</translation>
    </message>
    <message>
        <source>Add does</source>
        <translation>追加時の扱い</translation>
    </message>
    <message>
        <source>All rows</source>
        <translation>すべての行</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>Differs from an entry</source>
        <translation>登録済みの宛先と相違</translation>
    </message>
    <message>
        <source>Repeated in the file</source>
        <translation>ファイル内で重複</translation>
    </message>
    <message>
        <source>Already in the book</source>
        <translation>登録済み</translation>
    </message>
    <message>
        <source>Marked &quot;!&quot; or &quot;?&quot;</source>
        <translation>「!」または「?」の行</translation>
    </message>
    <message>
        <source>Rows marked &quot;!&quot; are always skipped; only a row that matches an entry can update it. Overwrite writes every row and ignores this.</source>
        <translation>「!」の行は常に取り込みません。宛先を更新できるのは、登録済みの宛先と一致する行だけです。上書きはこの設定にかかわらずすべての行を書き込みます。</translation>
    </message>
    <message>
        <source>There is nothing to add or update: every row is skipped.</source>
        <translation>追加または更新する宛先はありません。すべての行が「取り込まない」になっています。</translation>
    </message>
    <message>
        <source>Imported addresses</source>
        <translation>取り込んだ宛先</translation>
    </message>
    <message>
        <source>From</source>
        <translation>取り込み元</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>, ...</source>
        <translation>、...</translation>
    </message>
    <message numerus="yes">
        <source>%n contact(s) without a fax number are not imported: %1</source>
        <translation>
            <numerusform>FAX番号のない%n件の連絡先は取り込みません: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n card(s) that do not end are not imported: %1</source>
        <translation>
            <numerusform>終わりのない%n件のカードは取り込みません: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The directory holds more entries than were read (%1 at most); narrow the filter or the base to read the others.</source>
        <translation>ディレクトリには、読み込んだ件数(最大%1件)より多くのエントリーがあります。残りを読み込むには、フィルターかベースDNで範囲を絞ってください。</translation>
    </message>
    <message>
        <source>Entries not in the source</source>
        <translation>取り込み元にない宛先</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Entries of the list not in what was read: %1. The source was not read whole, so none of them is offered for delete.</source>
        <translation>読み込んだ内容にない宛先: %1件。取り込み元をすべて読み込めなかったため、削除の対象にはしません。</translation>
    </message>
    <message>
        <source>&amp;Not in the source any more (%1): tick the entries Add is to delete; the others are kept.</source>
        <translation>取り込み元にない宛先(%1件)(&amp;N): 追加のときに削除する宛先にチェックを付けてください。チェックのない宛先は残します。</translation>
    </message>
    <message>
        <source>Delete the entry that the source no longer holds?</source>
        <translation>取り込み元にない宛先を削除しますか？</translation>
    </message>
    <message>
        <source>Delete the %1 entries that the source no longer holds?</source>
        <translation>取り込み元にない宛先%1件を削除しますか？</translation>
    </message>
    <message>
        <source>Group, program and relay lists that name them are repaired: %1.</source>
        <translation>これらの宛先を含むグループ、プログラム、中継の一覧も修正します: %1件。</translation>
    </message>
</context>
<context>
    <name>CDlgImportOverwrite</name>
    <message>
        <source>Overwrite the dials</source>
        <translation>ダイヤルの上書き</translation>
    </message>
    <message>
        <source>Overwrite the abbreviated dials</source>
        <translation>短縮ダイヤルの上書き</translation>
    </message>
</context>
<context>
    <name>CDlgImportTool</name>
    <message>
        <source>Import Tool</source>
        <translation>取り込みツール</translation>
    </message>
    <message>
        <source>&amp;Kind of file to import:</source>
        <translation>取り込むファイルの種類(&amp;K):</translation>
    </message>
    <message>
        <source>Kind of file to import</source>
        <translation>取り込むファイルの種類</translation>
    </message>
    <message>
        <source>vCard File</source>
        <translation>vCardファイル</translation>
    </message>
    <message>
        <source>Company Directory (LDAP)</source>
        <translation>社内ディレクトリ(LDAP)</translation>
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
    <name>CDlgMultiEdit</name>
    <message>
        <source>Edit multiple Dials</source>
        <translation>複数ダイヤルの編集</translation>
    </message>
    <message>
        <source>Tick the fields to change in every selected entry.</source>
        <translation>選択したすべての宛先で変更する項目にチェックを付けてください。</translation>
    </message>
    <message>
        <source>&amp;Destination</source>
        <translation>宛先名(&amp;D)</translation>
    </message>
    <message>
        <source>Searc&amp;h character</source>
        <translation>検索文字(&amp;H)</translation>
    </message>
    <message>
        <source>T&amp;ag</source>
        <translation>索引(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Fax No.</source>
        <translation>FAX番号(&amp;F)</translation>
    </message>
    <message>
        <source>TX Start &amp;Speed</source>
        <translation>送信開始速度(&amp;S)</translation>
    </message>
    <message>
        <source>Dial &amp;Mode</source>
        <translation>モード(&amp;M)</translation>
    </message>
    <message>
        <source>Detail se&amp;tting...</source>
        <translation>詳細設定(&amp;T)...</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Edit multiple Abbreviated Dials</source>
        <translation>複数の短縮ダイヤルの編集</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>宛先名</translation>
    </message>
    <message>
        <source>Fax No.</source>
        <translation>FAX番号</translation>
    </message>
</context>
<context>
    <name>CDlgNewDial</name>
    <message>
        <source>New Dial Registration</source>
        <translation>ダイヤル新規登録</translation>
    </message>
    <message>
        <source>Dial &amp;type:</source>
        <translation>ダイヤルの種類(&amp;T):</translation>
    </message>
    <message>
        <source>Dial type</source>
        <translation>ダイヤルの種類</translation>
    </message>
</context>
<context>
    <name>CDlgOwnInfo</name>
    <message>
        <source>Own Information</source>
        <translation>自局情報</translation>
    </message>
    <message>
        <source>Own &amp;Name</source>
        <translation>自局名(&amp;N)</translation>
    </message>
    <message>
        <source>Own Name (F&amp;ull-width)</source>
        <translation>自局名(全角)(&amp;U)</translation>
    </message>
    <message>
        <source>Own &amp;Tel</source>
        <translation>自局電話番号(&amp;T)</translation>
    </message>
    <message>
        <source>Own Tel (&amp;Port 2)</source>
        <translation>自局電話番号(ポート2)(&amp;P)</translation>
    </message>
    <message>
        <source>Own &amp;ID</source>
        <translation>自局ID(&amp;I)</translation>
    </message>
    <message>
        <source>Own &amp;Name (Half-width)</source>
        <translation>自局名(半角)(&amp;N)</translation>
    </message>
    <message>
        <source>Own &amp;Tel (Port 1)</source>
        <translation>自局電話番号(ポート1)(&amp;T)</translation>
    </message>
</context>
<context>
    <name>CDlgPassword</name>
    <message>
        <source>Administrator Password</source>
        <translation>管理者パスワード</translation>
    </message>
    <message>
        <source>Orvex &amp;Address:</source>
        <translation>Orvexアドレス(&amp;A):</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>パスワード(&amp;P):</translation>
    </message>
    <message>
        <source>The device takes a password of at most %1 bytes; a double-byte character counts as two.</source>
        <translation>機器のパスワードは%1バイトまでです。全角文字は2バイトと数えます。</translation>
    </message>
    <message>
        <source>The device&apos;s password cannot hold this character.</source>
        <translation>この文字は機器のパスワードに使えません。</translation>
    </message>
</context>
<context>
    <name>CDlgPcFax</name>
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
        <source>&amp;Print Here</source>
        <translation>自局印刷(&amp;P)</translation>
    </message>
    <message>
        <source>File &amp;Name</source>
        <translation>ファイル名(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Save Folder No.</source>
        <translation>保存フォルダ番号(&amp;S)</translation>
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
        <source>IP &amp;Address or Host Name</source>
        <translation>IPアドレスまたはホスト名(&amp;A)</translation>
    </message>
    <message>
        <source>Admin&apos;s E-&amp;mail Address</source>
        <translation>管理者メールアドレス(&amp;M)</translation>
    </message>
    <message>
        <source>SMTP Authentication Acc&amp;ount</source>
        <translation>SMTP認証アカウント(&amp;O)</translation>
    </message>
    <message>
        <source>SMTP Authentication Pass&amp;word</source>
        <translation>SMTP認証パスワード(&amp;W)</translation>
    </message>
    <message>
        <source>Orvex &amp;RX</source>
        <translation>Orvex受信(&amp;R)</translation>
    </message>
    <message>
        <source>F&amp;ile Name</source>
        <translation>ファイル名(&amp;I)</translation>
    </message>
    <message>
        <source>Save Fo&amp;lder No.</source>
        <translation>保存フォルダ番号(&amp;L)</translation>
    </message>
    <message>
        <source>Orvex Settings</source>
        <translation>Orvex設定</translation>
    </message>
</context>
<context>
    <name>CDlgRelayBox</name>
    <message>
        <source>Subaddress Relay Box</source>
        <translation>中継ボックス</translation>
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
        <source>Destination &amp;List</source>
        <translation>宛先一覧(&amp;L)</translation>
    </message>
    <message>
        <source>P&amp;rint Here</source>
        <translation>自局印刷(&amp;R)</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>Report return address setti&amp;ng</source>
        <translation>結果レポート(&amp;N)</translation>
    </message>
    <message>
        <source>Rep&amp;ort return address</source>
        <translation>レポート送信先(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>追加(&amp;A)</translation>
    </message>
    <message>
        <source>D&amp;elete</source>
        <translation>削除(&amp;E)</translation>
    </message>
    <message>
        <source>C&amp;hain Deletion</source>
        <translation>チェーン削除(&amp;H)</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>追加(&amp;D)</translation>
    </message>
    <message>
        <source>Dele&amp;te</source>
        <translation>削除(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Chain Deletion</source>
        <translation>チェーン削除(&amp;C)</translation>
    </message>
</context>
<context>
    <name>CDlgReplace</name>
    <message>
        <source>Replace the letter String</source>
        <translation>文字列の置換</translation>
    </message>
    <message>
        <source>Search for</source>
        <translation>検索する文字列</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>置換後の文字列</translation>
    </message>
    <message>
        <source>&amp;Destination</source>
        <translation>宛先名(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Fax No.</source>
        <translation>FAX番号(&amp;F)</translation>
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
        <source>A fax number changes only when it begins with the search text.</source>
        <translation>FAX番号は、検索する文字列で始まる番号だけが置換されます。</translation>
    </message>
    <message>
        <source>Destination to search for</source>
        <translation>検索する宛先名</translation>
    </message>
    <message>
        <source>Destination to replace with</source>
        <translation>置換後の宛先名</translation>
    </message>
    <message>
        <source>Fax No. to search for</source>
        <translation>検索するFAX番号</translation>
    </message>
    <message>
        <source>Fax No. to replace with</source>
        <translation>置換後のFAX番号</translation>
    </message>
    <message>
        <source>Subaddress to search for</source>
        <translation>検索するFコード</translation>
    </message>
    <message>
        <source>Subaddress to replace with</source>
        <translation>置換後のFコード</translation>
    </message>
    <message>
        <source>Password to search for</source>
        <translation>検索するパスワード</translation>
    </message>
    <message>
        <source>Password to replace with</source>
        <translation>置換後のパスワード</translation>
    </message>
</context>
<context>
    <name>CDlgSearch</name>
    <message>
        <source>Orvex &amp;List</source>
        <translation>Orvex一覧(&amp;L)</translation>
    </message>
    <message>
        <source>Orvex &amp;Address:</source>
        <translation>Orvexアドレス(&amp;A):</translation>
    </message>
    <message>
        <source>&amp;Start Searching</source>
        <translation>検索開始(&amp;S)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Orvex List</source>
        <translation>Orvex一覧</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>検索停止(&amp;S)</translation>
    </message>
</context>
<context>
    <name>CDlgSearchChar</name>
    <message>
        <source>Search Chara</source>
        <translation>検索文字</translation>
    </message>
    <message>
        <source>&amp;Search character:</source>
        <translation>検索文字(&amp;S):</translation>
    </message>
</context>
<context>
    <name>CDlgSelectNo</name>
    <message>
        <source>Select No.</source>
        <translation>番号選択</translation>
    </message>
    <message>
        <source>&amp;Dial No.:</source>
        <translation>番号(&amp;D):</translation>
    </message>
</context>
<context>
    <name>CDlgSendCompare</name>
    <message>
        <source>Compare with Device</source>
        <translation>機器との比較</translation>
    </message>
    <message>
        <source>List</source>
        <translation>一覧</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>宛先名</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>&amp;Compare with the device before sending</source>
        <translation>送信の前に機器と比較する(&amp;C)</translation>
    </message>
    <message>
        <source>Abbreviated dial</source>
        <translation>短縮ダイヤル</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>ダイヤル</translation>
    </message>
    <message>
        <source>Relay box</source>
        <translation>中継ボックス</translation>
    </message>
    <message>
        <source>Confidential box</source>
        <translation>Fコード親展ボックス</translation>
    </message>
    <message>
        <source>Encryption box</source>
        <translation>暗号ボックス</translation>
    </message>
    <message>
        <source>Encryption key</source>
        <translation>暗号キー</translation>
    </message>
    <message>
        <source>Own station information</source>
        <translation>自局情報</translation>
    </message>
    <message>
        <source>Network fax settings</source>
        <translation>Orvex設定</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>変更あり</translation>
    </message>
    <message>
        <source>order changed</source>
        <translation>順序の変更</translation>
    </message>
    <message>
        <source>Send &amp;All</source>
        <translation>全データ送信(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>送信(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Compare with the device before Send all data</source>
        <translation>全データ送信の前に機器と比較する(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Compare with the device before Send data</source>
        <translation>データ送信の前に機器と比較する(&amp;C)</translation>
    </message>
    <message>
        <source>The device already holds this data: sending changes nothing.</source>
        <translation>機器はすでにこのデータを持っています。送信しても何も変わりません。</translation>
    </message>
    <message>
        <source>Sending changes 1 entry on the device:</source>
        <translation>送信すると機器の1件が次のように変わります。</translation>
    </message>
    <message>
        <source>Sending changes %1 entries on the device:</source>
        <translation>送信すると機器の%1件が次のように変わります。</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Fax number</source>
        <translation>FAX番号</translation>
    </message>
    <message>
        <source>Dial contents</source>
        <translation>登録内容</translation>
    </message>
    <message>
        <source>Destination list</source>
        <translation>宛先一覧</translation>
    </message>
    <message>
        <source>TX start speed</source>
        <translation>送信開始速度</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Key number</source>
        <translation>キー番号</translation>
    </message>
    <message>
        <source>Encryption box number</source>
        <translation>暗号ボックス番号</translation>
    </message>
    <message>
        <source>Subaddress</source>
        <translation>Fコード</translation>
    </message>
    <message>
        <source>Subaddress password</source>
        <translation>Fコードのパスワード</translation>
    </message>
    <message>
        <source>Program value</source>
        <translation>プログラムの設定値</translation>
    </message>
    <message>
        <source>Device value</source>
        <translation>機器の設定値</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Print here</source>
        <translation>自局印刷</translation>
    </message>
    <message>
        <source>Report return address setting</source>
        <translation>結果レポート</translation>
    </message>
    <message>
        <source>Report return address</source>
        <translation>レポート送信先</translation>
    </message>
    <message>
        <source>Orvex RX</source>
        <translation>Orvex受信</translation>
    </message>
    <message>
        <source>Box number</source>
        <translation>ボックス番号</translation>
    </message>
    <message>
        <source>Box ID</source>
        <translation>ボックスID</translation>
    </message>
    <message>
        <source>Print on RX</source>
        <translation>受信印刷</translation>
    </message>
    <message>
        <source>Own name</source>
        <translation>自局名</translation>
    </message>
    <message>
        <source>Own name (full-width)</source>
        <translation>自局名(全角)</translation>
    </message>
    <message>
        <source>Own tel (port 1)</source>
        <translation>自局電話番号(ポート1)</translation>
    </message>
    <message>
        <source>Own tel (port 2)</source>
        <translation>自局電話番号(ポート2)</translation>
    </message>
    <message>
        <source>Own ID</source>
        <translation>自局ID</translation>
    </message>
    <message>
        <source>Remote switch dial</source>
        <translation>リモート切替ダイヤル</translation>
    </message>
    <message>
        <source>Save TX original</source>
        <translation>送信原稿保存</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>ファイル形式</translation>
    </message>
    <message>
        <source>RX file name</source>
        <translation>受信ファイル名</translation>
    </message>
    <message>
        <source>RX save folder P1</source>
        <translation>受信保存フォルダP1</translation>
    </message>
    <message>
        <source>RX save folder P2</source>
        <translation>受信保存フォルダP2</translation>
    </message>
    <message>
        <source>TX file name</source>
        <translation>送信ファイル名</translation>
    </message>
    <message>
        <source>TX save folder P1</source>
        <translation>送信保存フォルダP1</translation>
    </message>
    <message>
        <source>TX save folder P2</source>
        <translation>送信保存フォルダP2</translation>
    </message>
    <message>
        <source>IP address or host name</source>
        <translation>IPアドレスまたはホスト名</translation>
    </message>
    <message>
        <source>Admin&apos;s e-mail address</source>
        <translation>管理者メールアドレス</translation>
    </message>
    <message>
        <source>SMTP authentication account</source>
        <translation>SMTP認証アカウント</translation>
    </message>
    <message>
        <source>Program text %1</source>
        <translation>プログラム文字列%1</translation>
    </message>
    <message>
        <source>Permitted number %1</source>
        <translation>許可番号%1</translation>
    </message>
    <message>
        <source>Permitted ID %1</source>
        <translation>許可ID%1</translation>
    </message>
    <message>
        <source>Permitted number 2, no. %1</source>
        <translation>許可番号2の%1</translation>
    </message>
    <message>
        <source>Abbreviated dial %1</source>
        <translation>短縮ダイヤル%1</translation>
    </message>
    <message>
        <source>Dial %1</source>
        <translation>ダイヤル%1</translation>
    </message>
    <message>
        <source>Chain %1</source>
        <translation>チェーン%1</translation>
    </message>
    <message>
        <source>subaddress password</source>
        <translation>Fコードのパスワード</translation>
    </message>
    <message>
        <source>fax %1</source>
        <translation>FAX番号%1</translation>
    </message>
    <message>
        <source>fax %1 subaddress %2</source>
        <translation>FAX番号%1(Fコード%2)</translation>
    </message>
    <message>
        <source>Search character</source>
        <translation>検索文字</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>索引</translation>
    </message>
    <message>
        <source>removed %1</source>
        <translation>%1を削除</translation>
    </message>
    <message>
        <source>added %1</source>
        <translation>%1を追加</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>変更内容</translation>
    </message>
</context>
<context>
    <name>CDlgSort</name>
    <message>
        <source>Sort the Dials</source>
        <translation>ダイヤルの並べ替え</translation>
    </message>
    <message>
        <source>D&amp;ial List</source>
        <translation>ダイヤル一覧(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Buffer List</source>
        <translation>バッファ一覧(&amp;B)</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>Take the selected entries out into the buffer (Alt+Right)</source>
        <translation>選択した宛先をバッファへ移します (Alt+→)</translation>
    </message>
    <message>
        <source>Put the selected buffer entries at the selected free numbers (Alt+Left)</source>
        <translation>選択したバッファの宛先を選択した空き番号へ戻します (Alt+←)</translation>
    </message>
    <message>
        <source>Sort the Abbreviated Dials</source>
        <translation>短縮ダイヤルの並べ替え</translation>
    </message>
    <message>
        <source>Dial List</source>
        <translation>ダイヤル一覧</translation>
    </message>
    <message>
        <source>Take out into the buffer</source>
        <translation>バッファへ移す</translation>
    </message>
    <message>
        <source>Put back from the buffer</source>
        <translation>バッファから戻す</translation>
    </message>
    <message>
        <source>Buffer List</source>
        <translation>バッファ一覧</translation>
    </message>
</context>
<context>
    <name>CHelpWindow</name>
    <message>
        <source>Dialmap Help</source>
        <translation>Dialmapヘルプ</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>目次</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>ヘルプのページ</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Opens a data file</source>
        <translation>データファイルを開きます</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>上書き保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>上書き保存</translation>
    </message>
    <message>
        <source>Saves the data in its data file</source>
        <translation>データをデータファイルに保存します</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>名前を付けて保存(&amp;A)...</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Saves the data in a new data file</source>
        <translation>データを新しいデータファイルに保存します</translation>
    </message>
    <message>
        <source>Opens this data file</source>
        <translation>このデータファイルを開きます</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Quits the program</source>
        <translation>プログラムを終了します</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Moves the selected text to the clipboard</source>
        <translation>選択した文字列をクリップボードに移動します</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copies the selected text to the clipboard</source>
        <translation>選択した文字列をクリップボードにコピーします</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Inserts the clipboard text</source>
        <translation>クリップボードの文字列を挿入します</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>ツールバー(&amp;T)</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <source>Shows or hides the toolbar</source>
        <translation>ツールバーの表示/非表示を切り替えます</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>ステータスバー(&amp;S)</translation>
    </message>
    <message>
        <source>Status Bar</source>
        <translation>ステータスバー</translation>
    </message>
    <message>
        <source>Shows or hides the status bar</source>
        <translation>ステータスバーの表示/非表示を切り替えます</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>スタートページ(&amp;C)</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>スタートページ</translation>
    </message>
    <message>
        <source>Shows the start page</source>
        <translation>スタートページを表示します</translation>
    </message>
    <message>
        <source>&amp;Own Info.</source>
        <translation>自局情報(&amp;O)</translation>
    </message>
    <message>
        <source>Own Info.</source>
        <translation>自局情報</translation>
    </message>
    <message>
        <source>Shows the own station information</source>
        <translation>自局情報を表示します</translation>
    </message>
    <message>
        <source>Shows the network fax settings</source>
        <translation>Orvex設定を表示します</translation>
    </message>
    <message>
        <source>&amp;Abbreviated Dial</source>
        <translation>短縮ダイヤル(&amp;A)</translation>
    </message>
    <message>
        <source>Abbreviated Dial</source>
        <translation>短縮ダイヤル</translation>
    </message>
    <message>
        <source>Shows the abbreviated dials</source>
        <translation>短縮ダイヤルを表示します</translation>
    </message>
    <message>
        <source>&amp;Dial</source>
        <translation>ダイヤル(&amp;D)</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>ダイヤル</translation>
    </message>
    <message>
        <source>Shows the dial registrations</source>
        <translation>ダイヤルを表示します</translation>
    </message>
    <message>
        <source>&amp;Box</source>
        <translation>ボックス(&amp;B)</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>ボックス</translation>
    </message>
    <message>
        <source>Shows the boxes</source>
        <translation>ボックスを表示します</translation>
    </message>
    <message>
        <source>C&amp;hange connection...</source>
        <translation>接続先の変更(&amp;H)...</translation>
    </message>
    <message>
        <source>Change connection</source>
        <translation>接続先の変更</translation>
    </message>
    <message>
        <source>Changes the device the data is sent to</source>
        <translation>データの送信先の機器を変更します</translation>
    </message>
    <message>
        <source>&amp;Send data</source>
        <translation>データ送信(&amp;S)</translation>
    </message>
    <message>
        <source>Send data</source>
        <translation>データ送信</translation>
    </message>
    <message>
        <source>Sends the data of this screen to the device</source>
        <translation>この画面のデータを機器に送信します</translation>
    </message>
    <message>
        <source>Send a&amp;ll data</source>
        <translation>全データ送信(&amp;L)</translation>
    </message>
    <message>
        <source>Send all data</source>
        <translation>全データ送信</translation>
    </message>
    <message>
        <source>Sends all data to the device</source>
        <translation>すべてのデータを機器に送信します</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>ヘルプトピック(&amp;H)</translation>
    </message>
    <message>
        <source>Help Topics</source>
        <translation>ヘルプトピック</translation>
    </message>
    <message>
        <source>Shows the help of this screen</source>
        <translation>この画面のヘルプを表示します</translation>
    </message>
    <message>
        <source>&amp;What&apos;s This?</source>
        <translation>ヘルプモード(&amp;W)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Click a button or a screen to see its help</source>
        <translation>ボタンや画面をクリックするとそのヘルプを表示します</translation>
    </message>
    <message>
        <source>&amp;About Dialmap...</source>
        <translation>バージョン情報(&amp;A)...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Shows the program version</source>
        <translation>プログラムのバージョンを表示します</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>データ(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>印刷プレビュー(&amp;V)...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>印刷プレビュー</translation>
    </message>
    <message>
        <source>Shows the address book as it will be printed</source>
        <translation>宛先登録を印刷されるとおりに表示します</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>印刷(&amp;P)...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Prints the address book</source>
        <translation>宛先登録を印刷します</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>PDFとして保存(&amp;D)...</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>PDFとして保存</translation>
    </message>
    <message>
        <source>Saves the address book as a PDF file</source>
        <translation>宛先登録をPDFファイルとして保存します</translation>
    </message>
    <message>
        <source>Chec&amp;k Data...</source>
        <translation>データのチェック(&amp;K)...</translation>
    </message>
    <message>
        <source>Check Data</source>
        <translation>データのチェック</translation>
    </message>
    <message>
        <source>Lists what the device would refuse or misdial in the address book</source>
        <translation>宛先登録のうち、機器が受け付けないデータや誤ったダイヤルになるデータを一覧にします</translation>
    </message>
    <message>
        <source>E&amp;xport...</source>
        <translation>エクスポート(&amp;X)...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Writes the abbreviated or one-touch dials as a CSV file</source>
        <translation>短縮ダイヤルまたはワンタッチダイヤルをCSVファイルに書き出します</translation>
    </message>
    <message>
        <source>Undoes the last change of the field or of the address book</source>
        <translation>フィールドまたは宛先登録の最後の変更を元に戻します</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Does again what Undo took back</source>
        <translation>元に戻した操作をやり直します</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>元に戻す: %1(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>やり直し: %1(&amp;R)</translation>
    </message>
    <message>
        <source>Co&amp;mpare before Send data</source>
        <translation>データ送信の前に比較(&amp;M)</translation>
    </message>
    <message>
        <source>Compare before Send data</source>
        <translation>データ送信の前に比較</translation>
    </message>
    <message>
        <source>Shows what Send data will change on the device before it sends</source>
        <translation>データ送信の前に、機器のデータがどう変わるかを表示します</translation>
    </message>
    <message>
        <source>Compare before Send all data</source>
        <translation>全データ送信の前に比較</translation>
    </message>
    <message>
        <source>Shows what Send all data will change on the device before it sends</source>
        <translation>全データ送信の前に、機器のデータがどう変わるかを表示します</translation>
    </message>
    <message>
        <source>Compare before Send all da&amp;ta</source>
        <translation>全データ送信の前に比較(&amp;T)</translation>
    </message>
    <message>
        <source>Rece&amp;ive from Device...</source>
        <translation>機器から受信(&amp;I)...</translation>
    </message>
    <message>
        <source>Receive from Device</source>
        <translation>機器から受信</translation>
    </message>
    <message>
        <source>Receives the data from the device again; the data on hand stays until then</source>
        <translation>機器からデータを受信し直します。受信するまで今のデータはそのままです</translation>
    </message>
    <message>
        <source>&amp;Where Used...</source>
        <translation>使用箇所(&amp;W)...</translation>
    </message>
    <message>
        <source>Where Used</source>
        <translation>使用箇所</translation>
    </message>
    <message>
        <source>Lists the group and program dials and relay boxes that use the selected entry</source>
        <translation>選択した登録を使っているグループダイヤル、プログラムダイヤル、中継ボックスを一覧にします</translation>
    </message>
    <message>
        <source>O&amp;rvex Settings</source>
        <translation>Orvex設定(&amp;R)</translation>
    </message>
    <message>
        <source>Orvex Settings</source>
        <translation>Orvex設定</translation>
    </message>
    <message>
        <source>&amp;Encryption Keys...</source>
        <translation>暗号キー(&amp;E)...</translation>
    </message>
    <message>
        <source>Encryption Keys</source>
        <translation>暗号キー</translation>
    </message>
    <message>
        <source>Registers, changes or deletes the encryption keys</source>
        <translation>暗号キーを登録、変更、削除します</translation>
    </message>
    <message>
        <source>Send to Se&amp;veral Devices...</source>
        <translation>複数の機器へ送信(&amp;V)...</translation>
    </message>
    <message>
        <source>Send to Several Devices</source>
        <translation>複数の機器へ送信</translation>
    </message>
    <message>
        <source>Sends the address book to several devices and shows how each one went</source>
        <translation>宛先登録を複数の機器に送信し、機器ごとの結果を表示します</translation>
    </message>
</context>
<context>
    <name>CMenuTreePane</name>
    <message>
        <source>Data items</source>
        <translation>データの項目</translation>
    </message>
</context>
<context>
    <name>CSearchCharRow</name>
    <message>
        <source>&amp;Tag:</source>
        <translation>索引(&amp;T):</translation>
    </message>
</context>
<context>
    <name>CheckTexts</name>
    <message>
        <source>Abbreviated dial %1</source>
        <translation>短縮ダイヤル%1</translation>
    </message>
    <message>
        <source>Dial %1</source>
        <translation>ダイヤル%1</translation>
    </message>
    <message>
        <source>Relay box %1</source>
        <translation>中継ボックス%1</translation>
    </message>
    <message>
        <source>Lists %1, which is not registered</source>
        <translation>登録されていない%1を宛先にしています</translation>
    </message>
    <message>
        <source>Lists &quot;%1&quot;, which names no entry of the device</source>
        <translation>機器にない登録を指す「%1」を宛先にしています</translation>
    </message>
    <message>
        <source>Dials %1 as a chain, but it is no chain dial</source>
        <translation>%1をチェーンとしてダイヤルしますが、チェーンダイヤルではありません</translation>
    </message>
    <message>
        <source>The name is longer than the device keeps</source>
        <translation>宛先名が機器に登録できる長さを超えています</translation>
    </message>
    <message>
        <source>No fax number</source>
        <translation>FAX番号がありません</translation>
    </message>
    <message>
        <source>The number &quot;%1&quot; has characters the device does not dial</source>
        <translation>番号「%1」に機器がダイヤルできない文字があります</translation>
    </message>
    <message>
        <source>The fax number has more digits than the device keeps</source>
        <translation>FAX番号が機器に登録できる桁数を超えています</translation>
    </message>
    <message>
        <source>Encrypted TX with key number &quot;%1&quot;, which is not registered</source>
        <translation>暗号送信のキー番号「%1」の暗号キーが登録されていません</translation>
    </message>
    <message>
        <source>Encrypted TX without a four-digit box number</source>
        <translation>暗号送信に4桁のボックス番号がありません</translation>
    </message>
    <message>
        <source>Subaddress TX without a subaddress</source>
        <translation>Fコード送信にFコードがありません</translation>
    </message>
    <message>
        <source>No destinations</source>
        <translation>宛先がありません</translation>
    </message>
    <message>
        <source>%1 destinations: more than the device takes</source>
        <translation>宛先が%1件あり、機器の上限を超えています</translation>
    </message>
    <message>
        <source>More group and program dials than the device keeps</source>
        <translation>グループダイヤルとプログラムダイヤルが機器の上限を超えています</translation>
    </message>
    <message>
        <source>The same fax number as %1</source>
        <translation>%1と同じFAX番号です</translation>
    </message>
    <message>
        <source>The subaddress &quot;%1&quot; is also another box&apos;s number</source>
        <translation>Fコード「%1」はほかのボックスの番号と同じです</translation>
    </message>
    <message>
        <source>Group dial</source>
        <translation>グループダイヤル</translation>
    </message>
    <message>
        <source>Program dial</source>
        <translation>プログラムダイヤル</translation>
    </message>
    <message>
        <source>Chain before a destination</source>
        <translation>宛先の前のチェーン</translation>
    </message>
    <message>
        <source>Relay destination</source>
        <translation>中継の宛先</translation>
    </message>
    <message>
        <source>Relay report address</source>
        <translation>中継の結果報告先</translation>
    </message>
</context>
<context>
    <name>DialListView</name>
    <message>
        <source>Sort the dials</source>
        <translation>ダイヤルの並べ替え</translation>
    </message>
    <message>
        <source>Delete abbreviated dial %1</source>
        <translation>短縮ダイヤル%1の削除</translation>
    </message>
    <message>
        <source>Delete dial %1</source>
        <translation>ダイヤル%1の削除</translation>
    </message>
    <message>
        <source>Delete %1 abbreviated dials</source>
        <translation>短縮ダイヤル%1件の削除</translation>
    </message>
    <message>
        <source>Delete %1 dials</source>
        <translation>ダイヤル%1件の削除</translation>
    </message>
    <message>
        <source>Edit %1 abbreviated dials</source>
        <translation>短縮ダイヤル%1件の編集</translation>
    </message>
    <message>
        <source>Edit %1 dials</source>
        <translation>ダイヤル%1件の編集</translation>
    </message>
    <message>
        <source>Replace in %1 abbreviated dials</source>
        <translation>短縮ダイヤル%1件の置換</translation>
    </message>
    <message>
        <source>Replace in %1 dials</source>
        <translation>ダイヤル%1件の置換</translation>
    </message>
    <message>
        <source>Sort the abbreviated dials</source>
        <translation>短縮ダイヤルの並べ替え</translation>
    </message>
    <message>
        <source>Import into the abbreviated dials</source>
        <translation>短縮ダイヤルへの取り込み</translation>
    </message>
    <message>
        <source>Import into the dials</source>
        <translation>ダイヤルへの取り込み</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1ほか%2件</translation>
    </message>
    <message>
        <source>Used by %1.</source>
        <translation>%1がこのデータを使っています。</translation>
    </message>
    <message>
        <source>Filter: part of a name, number or fax number (Ctrl+F)</source>
        <translation>絞り込み: 宛先名、番号、FAX番号の一部(Ctrl+F)</translation>
    </message>
    <message>
        <source>Filter the list</source>
        <translation>一覧の絞り込み</translation>
    </message>
    <message>
        <source>Registers a new entry</source>
        <translation>新しく登録します</translation>
    </message>
    <message>
        <source>Changes the selected entry; with several selected, the settings they are to share</source>
        <translation>選択した登録を変更します。複数選択したときは、共通にする設定を変更します</translation>
    </message>
    <message>
        <source>Copies the selected entry to a number you choose</source>
        <translation>選択した登録を、選んだ番号にコピーします</translation>
    </message>
    <message>
        <source>Deletes the selected entries and removes them from the lists that name them</source>
        <translation>選択した登録を削除し、その登録を含む宛先一覧からも取り除きます</translation>
    </message>
    <message>
        <source>Replaces a text in the names, fax numbers, subaddresses or passwords of the selected entries</source>
        <translation>選択した登録の宛先名、FAX番号、Fコード、パスワードの文字列を置き換えます</translation>
    </message>
    <message>
        <source>Moves entries to other numbers</source>
        <translation>登録を別の番号に移動します</translation>
    </message>
    <message>
        <source>Adds entries from a CSV file, an address text file or another data file</source>
        <translation>CSVファイル、アドレステキストファイル、または別のデータファイルから登録を取り込みます</translation>
    </message>
</context>
<context>
    <name>EntryRules</name>
    <message>
        <source>The number must be %1 to %2.</source>
        <translation>番号は%1〜%2で指定してください。</translation>
    </message>
    <message>
        <source>The fax number is empty.</source>
        <translation>FAX番号が入力されていません。</translation>
    </message>
    <message>
        <source>The fax number may hold digits, spaces and - * # only, and does not begin with a space or -.</source>
        <translation>FAX番号に使えるのは数字、スペース、- * # だけです。先頭にスペースと-は使えません。</translation>
    </message>
    <message>
        <source>Encrypted TX needs a registered key number (Detail setting).</source>
        <translation>暗号送信には、登録済みのキー番号が必要です(詳細設定)。</translation>
    </message>
    <message>
        <source>Encrypted TX needs a four-digit box number (Detail setting).</source>
        <translation>暗号送信には、4桁のボックス番号が必要です(詳細設定)。</translation>
    </message>
    <message>
        <source>Subaddress TX needs a subaddress (Detail setting).</source>
        <translation>Fコード送信には、Fコードが必要です(詳細設定)。</translation>
    </message>
    <message>
        <source>Add at least one destination.</source>
        <translation>宛先を1件以上追加してください。</translation>
    </message>
    <message>
        <source>The hour must be 0 to 23.</source>
        <translation>時は0〜23で指定してください。</translation>
    </message>
    <message>
        <source>The minute must be 0 to 59.</source>
        <translation>分は0〜59で指定してください。</translation>
    </message>
    <message>
        <source>Enter the chain number.</source>
        <translation>チェーン番号を入力してください。</translation>
    </message>
</context>
<context>
    <name>ImportFlow</name>
    <message>
        <source>vCard Files (*.vcf)</source>
        <translation>vCardファイル (*.vcf)</translation>
    </message>
</context>
<context>
    <name>ImportWords</name>
    <message>
        <source>abbreviated %1</source>
        <translation>短縮%1</translation>
    </message>
    <message>
        <source>dial %1</source>
        <translation>ダイヤル%1</translation>
    </message>
    <message>
        <source>characters the device cannot store in the name</source>
        <translation>宛先名に機器に登録できない文字があります</translation>
    </message>
    <message>
        <source>name longer than %1 bytes: it is cut</source>
        <translation>宛先名が%1バイトを超えています(切り詰めます)</translation>
    </message>
    <message>
        <source>fax number missing</source>
        <translation>FAX番号がありません</translation>
    </message>
    <message>
        <source>characters in the fax number that the device does not dial</source>
        <translation>FAX番号に機器がダイヤルできない文字があります</translation>
    </message>
    <message>
        <source>fax number longer than %1 digits</source>
        <translation>FAX番号が%1桁を超えています</translation>
    </message>
    <message>
        <source>the tag is no search character</source>
        <translation>索引が検索文字ではありません</translation>
    </message>
    <message>
        <source>unknown speed</source>
        <translation>速度が正しくありません</translation>
    </message>
    <message>
        <source>no registered key number for encrypted TX</source>
        <translation>暗号送信の登録済みキー番号がありません</translation>
    </message>
    <message>
        <source>no four-digit box number for encrypted TX</source>
        <translation>暗号送信の4桁のボックス番号がありません</translation>
    </message>
    <message>
        <source>subaddress missing, too long or not digits</source>
        <translation>Fコードがないか、長すぎるか、数字ではありません</translation>
    </message>
    <message>
        <source>subaddress password too long or not digits</source>
        <translation>Fコードのパスワードが長すぎるか、数字ではありません</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>Repeated in the file</source>
        <translation>ファイル内で重複</translation>
    </message>
    <message>
        <source>In the book: %1</source>
        <translation>登録済み(%1)</translation>
    </message>
    <message>
        <source>Differs from %1</source>
        <translation>%1と相違</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1ほか%2件</translation>
    </message>
    <message>
        <source>(also %1)</source>
        <translation>(ほかに%1)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Update the matched entry</source>
        <translation>一致した宛先を更新</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>取り込まない</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>%1を更新</translation>
    </message>
    <message>
        <source>%1 new</source>
        <translation>新規%1件</translation>
    </message>
    <message>
        <source>%1 already in the book</source>
        <translation>登録済み%1件</translation>
    </message>
    <message>
        <source>1 differs</source>
        <translation>相違1件</translation>
    </message>
    <message>
        <source>%1 differ</source>
        <translation>相違%1件</translation>
    </message>
    <message>
        <source>%1 repeated in the file</source>
        <translation>ファイル内の重複%1件</translation>
    </message>
    <message>
        <source>characters that the device cannot store</source>
        <translation>機器に登録できない文字があります</translation>
    </message>
    <message>
        <source>already in the book</source>
        <translation>登録済み</translation>
    </message>
    <message>
        <source>repeated in the file</source>
        <translation>ファイル内で重複</translation>
    </message>
    <message>
        <source>skipped by choice</source>
        <translation>「取り込まない」を選択</translation>
    </message>
    <message>
        <source>no free number for it</source>
        <translation>空き番号なし</translation>
    </message>
    <message>
        <source>numbers %1–%2</source>
        <translation>番号%1～%2</translation>
    </message>
    <message>
        <source>number %1</source>
        <translation>番号%1</translation>
    </message>
    <message>
        <source>numbers %1</source>
        <translation>番号%1</translation>
    </message>
    <message>
        <source>No entry overwritten</source>
        <translation>上書きした宛先はありません</translation>
    </message>
    <message>
        <source>%1 overwritten, %2</source>
        <translation>%1を上書きしました(%2)</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1件</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1件</translation>
    </message>
    <message>
        <source>%1 left free: fax number missing</source>
        <translation>%1件はFAX番号がないため空きのままです</translation>
    </message>
    <message>
        <source>; </source>
        <translation>。</translation>
    </message>
    <message>
        <source>.</source>
        <translation>。</translation>
    </message>
    <message>
        <source>No entry added</source>
        <translation>追加した宛先はありません</translation>
    </message>
    <message>
        <source>%1 added, %2</source>
        <translation>%1を追加しました(%2)</translation>
    </message>
    <message>
        <source>%1 into the other list</source>
        <translation>もう一方の一覧に%1件</translation>
    </message>
    <message>
        <source>%1 updated, %2</source>
        <translation>%1を更新しました(%2)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1%2件</translation>
    </message>
    <message>
        <source>%1 skipped: %2</source>
        <translation>%1を取り込みませんでした(%2)</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1行</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1行</translation>
    </message>
    <message>
        <source>%1 cannot be added</source>
        <translation>追加できない行%1件</translation>
    </message>
    <message>
        <source>%1 %2, %3</source>
        <translation>%1(%2、%3)</translation>
    </message>
    <message>
        <source>%1 deleted (not in the source), %2</source>
        <translation>取り込み元にない%1を削除しました(%2)</translation>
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
<context>
    <name>RemovedCharsHint</name>
    <message>
        <source>Characters that the device cannot store were removed.</source>
        <translation>機器に登録できない文字を取り除きました。</translation>
    </message>
    <message>
        <source>Bytes used of the %1 the device keeps</source>
        <translation>使用バイト数(機器に登録できるのは%1バイト)</translation>
    </message>
    <message>
        <source>The device keeps %1 bytes: the rest was cut.</source>
        <translation>機器に登録できるのは%1バイトです。超えた分を切り捨てました。</translation>
    </message>
    <message>
        <source>The device keeps %1 characters: the rest was cut.</source>
        <translation>機器に登録できるのは%1文字です。超えた分を切り捨てました。</translation>
    </message>
</context>
<context>
    <name>WhereUsed</name>
    <message>
        <source>No list refers to %1.</source>
        <translation>%1を使っている一覧はありません。</translation>
    </message>
    <message numerus="yes">
        <source>%n list(s) refer to %1:</source>
        <translation>
            <numerusform>%1を使っている一覧が%n件あります。</numerusform>
        </translation>
    </message>
    <message>
        <source>Where Used</source>
        <translation>使用箇所</translation>
    </message>
    <message>
        <source>List</source>
        <translation>一覧</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>用途</translation>
    </message>
    <message>
        <source>&amp;Where Used...</source>
        <translation>使用箇所(&amp;W)...</translation>
    </message>
</context>
</TS>
