<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CallerSheet</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>第 1 行：列 %1 出现了两次</source>
        <translation>line 1: the column %1 appears twice</translation>
    </message>
    <message>
        <source>第 1 行没有呼叫器的列（%1）</source>
        <translation>line 1 names no caller column (%1)</translation>
    </message>
    <message>
        <source>第 1 行没有%1（CodeNo）列：各行按特征码对应</source>
        <translation>line 1 has no %1 (CodeNo) column: rows are matched by feature code</translation>
    </message>
    <message>
        <source>文件有 %1 字节，超过呼叫器列表最多的 %2 字节</source>
        <translation>the file is %1 bytes, more than the %2 a caller list can take</translation>
    </message>
    <message>
        <source>文件是空的</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>%1 个字段，第一行有 %2 个</source>
        <translation>a field count of %1, where the first line has %2</translation>
    </message>
    <message>
        <source>特征码 %1 已在第 %2 行</source>
        <translation>feature code %1 is already in line %2</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>add</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>change</translation>
    </message>
    <message>
        <source>不变</source>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>refused</translation>
    </message>
    <message numerus="yes">
        <source>%n 行被拒绝；没有写入任何内容</source>
        <translation>
            <numerusform>%n row is refused; nothing was written</numerusform>
            <numerusform>%n rows are refused; nothing was written</numerusform>
        </translation>
    </message>
    <message>
        <source>%1；没有写入任何内容</source>
        <translation>%1; nothing was written</translation>
    </message>
    <message>
        <source>特征码 %1：数据库中的文字不是 UTF-8</source>
        <translation>feature code %1: the database holds a text that is not UTF-8</translation>
    </message>
    <message>
        <source>列表中有文字无法用 GBK 写出；请导出为 UTF-8</source>
        <translation>a text of the list cannot be written in GBK; export it as UTF-8</translation>
    </message>
</context>
<context>
    <name>ClassicDump</name>
    <message>
        <source>读取程序的输出第 %1 行：%2</source>
        <translation>the reader&apos;s output, line %1: %2</translation>
    </message>
    <message>
        <source>一个不是十六进制的失败</source>
        <translation>a failure that is not hexadecimal</translation>
    </message>
    <message>
        <source>一个无法读取的值，没有十六进制的原因</source>
        <translation>a value that cannot be read, without a reason in hexadecimal</translation>
    </message>
    <message>
        <source>一个格式不对的值</source>
        <translation>a value that is not well formed</translation>
    </message>
    <message>
        <source>一个不是十六进制的值</source>
        <translation>a value that is not hexadecimal</translation>
    </message>
    <message>
        <source>表 %1 提前结束</source>
        <translation>table %1 ends early</translation>
    </message>
    <message>
        <source>一个格式不对或位置不对的列</source>
        <translation>a column that is not well formed or out of place</translation>
    </message>
    <message>
        <source>表 %1 的一行与它的列或上限不符</source>
        <translation>a row of table %1 that does not fit its columns or its limit</translation>
    </message>
    <message>
        <source>表 %1 被说成超过上限</source>
        <translation>table %1 said to be over its limit</translation>
    </message>
    <message>
        <source>表 %1 末尾的行数不是给出的行数</source>
        <translation>the row count at the end of table %1 is not the rows given</translation>
    </message>
    <message>
        <source>表 %1 超过上限，却没有这样说</source>
        <translation>table %1 over its limit, yet not said so</translation>
    </message>
    <message>
        <source>表 %1 中一个未知的行</source>
        <translation>an unknown line in table %1</translation>
    </message>
    <message>
        <source>不是读取程序的格式</source>
        <translation>not the reader&apos;s format</translation>
    </message>
    <message>
        <source>在表 %1 之前结束</source>
        <translation>ends before table %1</translation>
    </message>
    <message>
        <source>此处应是表 %1</source>
        <translation>table %1 expected</translation>
    </message>
    <message>
        <source>此处应是表的一行</source>
        <translation>a table line expected</translation>
    </message>
    <message>
        <source>没有在应结束处结束</source>
        <translation>does not end where it should</translation>
    </message>
</context>
<context>
    <name>ClassicImport</name>
    <message>
        <source>%1 %2 出现了两次</source>
        <translation>%1 %2 appears twice</translation>
    </message>
    <message>
        <source>名称为空</source>
        <translation>the name is empty</translation>
    </message>
    <message>
        <source>未选择</source>
        <translation>not chosen</translation>
    </message>
    <message>
        <source>无法读取：%1</source>
        <translation>it cannot be read: %1</translation>
    </message>
    <message>
        <source>旧版数据库两次列出这个名称</source>
        <translation>the classic database lists this name twice</translation>
    </message>
    <message>
        <source>名称：%1</source>
        <translation>the name: %1</translation>
    </message>
    <message>
        <source>DeviceType %1 既不是 0（PX）也不是 1（QX）</source>
        <translation>DeviceType %1 is neither 0 (PX) nor 1 (QX)</translation>
    </message>
    <message numerus="yes">
        <source>%n 行无法导入</source>
        <translation>
            <numerusform>%n row cannot come in</numerusform>
            <numerusform>%n rows cannot come in</numerusform>
        </translation>
    </message>
    <message>
        <source>这里已有同名的配置文件</source>
        <translation>a configuration file of this name exists here</translation>
    </message>
    <message>
        <source>这里已有同名的配置文件：改名</source>
        <translation>a configuration file of this name exists here: renamed</translation>
    </message>
    <message>
        <source>无法读取这里的配置文件：%1</source>
        <translation>the configuration files here cannot be read: %1</translation>
    </message>
    <message>
        <source>旧版数据库中没有配置文件 %1</source>
        <translation>the classic database has no configuration file %1</translation>
    </message>
    <message>
        <source>这里已有这些名称的配置文件：%1；请选择 --on-conflict skip 或 rename</source>
        <translation>configuration files of these names exist here: %1; choose --on-conflict skip or rename</translation>
    </message>
    <message>
        <source>没有可以导入的配置文件：每个都被拒绝或未选择</source>
        <translation>no configuration file can be imported: each is refused or left out</translation>
    </message>
    <message>
        <source>导入计划与数据库不符；没有导入任何内容</source>
        <translation>the plan is not the library&apos;s; nothing was imported</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>无法写入数据库</source>
        <translation>the database cannot be written</translation>
    </message>
    <message>
        <source>这里刚刚出现了名为 %1 的配置文件；没有导入任何内容</source>
        <translation>a configuration file named %1 appeared here meanwhile; nothing was imported</translation>
    </message>
    <message>
        <source>无法添加 %1</source>
        <translation>cannot add %1</translation>
    </message>
    <message>
        <source>无法添加 %1 的各行</source>
        <translation>cannot add the rows of %1</translation>
    </message>
    <message>
        <source>无法保存导入的内容</source>
        <translation>the import could not be saved</translation>
    </message>
    <message numerus="yes">
        <source>导入了 %n 个配置文件</source>
        <translation>
            <numerusform>imported %n configuration file</numerusform>
            <numerusform>imported %n configuration files</numerusform>
        </translation>
    </message>
    <message>
        <source>旧版数据库：%1，%2</source>
        <translation>classic database: %1, %2</translation>
    </message>
    <message>
        <source>Jet 3（Access 97），文字的代码页为 %1</source>
        <translation>Jet 3 (Access 97), text in code page %1</translation>
    </message>
    <message>
        <source>Jet 4（Access 2000-2003）</source>
        <translation>Jet 4 (Access 2000-2003)</translation>
    </message>
    <message numerus="yes">
        <source>%n 个配置文件</source>
        <translation>
            <numerusform>%n configuration file</numerusform>
            <numerusform>%n configuration files</numerusform>
        </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>导入</source>
        <translation>import</translation>
    </message>
    <message>
        <source>导入为 %1</source>
        <translation>import as %1</translation>
    </message>
    <message>
        <source>跳过（%1）</source>
        <translation>skip (%1)</translation>
    </message>
    <message>
        <source>拒绝（%1）</source>
        <translation>refused (%1)</translation>
    </message>
    <message>
        <source>冲突（%1）</source>
        <translation>conflict (%1)</translation>
    </message>
    <message>
        <source>%1 %2：%3：%4</source>
        <translation>%1 %2: %3: %4</translation>
    </message>
    <message numerus="yes">
        <source>%n 行，未导入（保留这里的）</source>
        <translation>
            <numerusform>%n row, not imported (ours are kept)</numerusform>
            <numerusform>%n rows, not imported (ours are kept)</numerusform>
        </translation>
    </message>
    <message>
        <source>不存在</source>
        <translation>absent</translation>
    </message>
    <message numerus="yes">
        <source>%1：%n 行名称为 %2，不属于数据库中的任何配置文件：未导入</source>
        <translation>
            <numerusform>%1: %n row name %2, no configuration file of the library: not imported</numerusform>
            <numerusform>%1: %n rows name %2, no configuration file of the library: not imported</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1：%n 行的 FileName 无法读取（%2）：未导入</source>
        <translation>
            <numerusform>%1: %n row whose FileName cannot be read (%2): not imported</numerusform>
            <numerusform>%1: %n rows whose FileName cannot be read (%2): not imported</numerusform>
        </translation>
    </message>
    <message>
        <source>数据库已损坏：%1</source>
        <translation>the database is damaged: %1</translation>
    </message>
    <message>
        <source>%1 没有列 %2</source>
        <translation>%1 has no column %2</translation>
    </message>
    <message>
        <source>%1.%2 的 Jet 类型为 %3，而不是应有的文字</source>
        <translation>%1.%2 is of Jet type %3, not text as expected</translation>
    </message>
    <message>
        <source>%1.%2 的 Jet 类型为 %3，而不是应有的数字</source>
        <translation>%1.%2 is of Jet type %3, not a number as expected</translation>
    </message>
    <message>
        <source>数据库已损坏：表 %1 自称有 %2 行，其数据页中有 %3 行</source>
        <translation>the database is damaged: table %1 gives its row count as %2, its data pages hold %3</translation>
    </message>
    <message>
        <source>这个 Jet 数据库不是旧版设置程序的现场数据库：它没有 %1</source>
        <translation>this Jet database is not a site library of the classic tool: it has no %1</translation>
    </message>
    <message>
        <source>数据库列出了 %1 个配置文件，超过一次导入最多的 %2 个</source>
        <translation>the database lists %1 configuration files, more than the %2 one import takes</translation>
    </message>
    <message>
        <source>数据库中没有配置文件</source>
        <translation>the database holds no configuration file</translation>
    </message>
    <message>
        <source>缺少旧版数据库读取程序：px-classic-reader 应在本程序旁边；请重新安装本程序</source>
        <translation>the classic database reader is missing: px-classic-reader belongs beside this program; install the program again</translation>
    </message>
    <message>
        <source>缺少旧版数据库读取程序：px-classic-reader 应在本程序旁边（%1）；请重新安装本程序</source>
        <translation>the classic database reader is missing: px-classic-reader belongs beside this program (%1); install the program again</translation>
    </message>
    <message>
        <source>旧版数据库读取程序（px-classic-reader）没有为本系统构建</source>
        <translation>the classic database reader (px-classic-reader) is not built for this system</translation>
    </message>
    <message>
        <source>无法写入临时文件夹 %1：%2</source>
        <translation>the temporary folder %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>无法启动旧版数据库读取程序 %1：%2</source>
        <translation>the classic database reader %1 could not be started: %2</translation>
    </message>
    <message>
        <source>临时文件夹 %1 放不下读取程序读出的内容：%2</source>
        <translation>the temporary folder %1 cannot hold what the reader reads: %2</translation>
    </message>
    <message>
        <source>临时文件夹 %1 放不下读取程序读出的内容</source>
        <translation>the temporary folder %1 cannot hold what the reader reads</translation>
    </message>
    <message>
        <source>数据库已损坏：读取程序在读取时停止（%1）</source>
        <translation>the database is damaged: the reader stopped on it (%1)</translation>
    </message>
    <message>
        <source>退出状态 %1</source>
        <translation>exit status %1</translation>
    </message>
    <message>
        <source>数据库的内容超过一次导入的上限</source>
        <translation>the database holds more than one import takes</translation>
    </message>
    <message>
        <source>无法读取临时文件夹 %1 中读取程序的输出：%2</source>
        <translation>the reader&apos;s output in the temporary folder %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 第 %2 行</source>
        <translation>%1 row %2</translation>
    </message>
    <message>
        <source>%1：FileName：%2</source>
        <translation>%1: FileName: %2</translation>
    </message>
    <message>
        <source>没有名称</source>
        <translation>no name</translation>
    </message>
    <message>
        <source>%1：DeviceType：%2</source>
        <translation>%1: DeviceType: %2</translation>
    </message>
    <message>
        <source>没有型号</source>
        <translation>no model</translation>
    </message>
    <message>
        <source>没有 FileName</source>
        <translation>no FileName</translation>
    </message>
    <message>
        <source>文字不是 UTF-16</source>
        <translation>a text that is not UTF-16</translation>
    </message>
    <message>
        <source>文字不是 GBK（代码页 936）（字节 %1）</source>
        <translation>a text that is not GBK (code page 936) (bytes %1)</translation>
    </message>
    <message>
        <source>文字的代码页为 %1，本导入只能按 ASCII 读取（字节 %2）；如果是中文，请用代码页 936 重新导入</source>
        <translation>a text in code page %1, which this import reads only as ASCII (bytes %2); if it is Chinese, import again with code page 936</translation>
    </message>
    <message>
        <source>不是数字字段</source>
        <translation>not a number field</translation>
    </message>
    <message>
        <source>数字不是整数：%1</source>
        <translation>a number that is not a whole number: %1</translation>
    </message>
    <message>
        <source>数据库在读取期间被改动：%1 已不存在</source>
        <translation>the database changed while it was read: %1 is gone</translation>
    </message>
    <message>
        <source>%1 有 %2 行，超过它所列的 %3 个配置文件能容纳的行数</source>
        <translation>%1 holds more rows (%2) than the configuration files it lists (%3) can hold</translation>
    </message>
    <message>
        <source>无法读取 %1：%2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>没有这个文件</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>%1 不是文件而是文件夹；请选择数据库文件本身（%2）</source>
        <translation>%1 is not a file but a folder; choose the database file itself (%2)</translation>
    </message>
    <message>
        <source>%1 不是文件而是 FIFO 或设备；请选择数据库文件本身（%2）</source>
        <translation>%1 is not a file but a FIFO or device; choose the database file itself (%2)</translation>
    </message>
    <message>
        <source>无法打开</source>
        <translation>it cannot be opened</translation>
    </message>
    <message numerus="yes">
        <source>%n 信息机</source>
        <translation>
            <numerusform>%n information machine</numerusform>
            <numerusform>%n information machines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 手持呼叫器</source>
        <translation>
            <numerusform>%n handheld caller</numerusform>
            <numerusform>%n handheld callers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 呼叫器</source>
        <translation>
            <numerusform>%n caller</numerusform>
            <numerusform>%n callers</numerusform>
        </translation>
    </message>
    <message>
        <source>这不是 Jet（Access .mdb）数据库</source>
        <translation>this is not a Jet (Access .mdb) database</translation>
    </message>
    <message>
        <source>本程序不读取这个版本的 Jet 数据库（只读取 Access 97 和 Access 2000-2003 的 .mdb 文件）</source>
        <translation>this Jet database is of a version this program does not read (only Access 97 and Access 2000-2003 .mdb files)</translation>
    </message>
    <message>
        <source>数据库设有密码，且不是旧版设置程序自己的密码；请在 Access（或设置密码的程序）中去掉密码后重新导入</source>
        <translation>the database is protected by a password that is not the classic tool&apos;s own; remove the password in Access (or the program that set it) and import again</translation>
    </message>
    <message numerus="yes">
        <source>%n 字节的数字字段</source>
        <translation>
            <numerusform>a number field of %n byte</numerusform>
            <numerusform>a number field of %n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>数据库不完整：只有 %n 字节，不到前两页</source>
        <translation>
            <numerusform>the database is cut short: %n byte, less than its first two pages</numerusform>
            <numerusform>the database is cut short: %n bytes, less than its first two pages</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 第 %2 行（%3）</source>
        <translation>%1 row %2 (%3)</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1：%2：%3</source>
        <translation>%1: %2: %3</translation>
    </message>
</context>
<context>
    <name>ClassicReader</name>
    <message>
        <source>第 %1 页在文件之外</source>
        <translation>page %1 is outside the file</translation>
    </message>
    <message>
        <source>无法读取第 %1 页</source>
        <translation>page %1 cannot be read</translation>
    </message>
    <message>
        <source>一个移走的行的指针不完整</source>
        <translation>a moved row&apos;s pointer is cut short</translation>
    </message>
    <message>
        <source>一个移走的行指向第 %1 页第 %2 行，那不是它的表的行</source>
        <translation>a moved row points at page %1, row %2, which is not a row of its table</translation>
    </message>
    <message>
        <source>一个移走的行指向第 %1 页之外</source>
        <translation>a moved row points outside page %1</translation>
    </message>
    <message>
        <source>一行被移动了超过 %1 次</source>
        <translation>a row moved more than %1 times</translation>
    </message>
    <message>
        <source>无法读取它的使用图</source>
        <translation>its usage map cannot be read</translation>
    </message>
    <message>
        <source>数据页 %1 记的行数超过它能容纳的</source>
        <translation>data page %1 counts more rows than it has room for</translation>
    </message>
    <message>
        <source>数据页 %2 的第 %1 行在该页的行之外</source>
        <translation>row %1 of data page %2 lies outside the page&apos;s rows</translation>
    </message>
    <message>
        <source>它的第 %1 页不是长值页</source>
        <translation>its page %1 is not a long-value page</translation>
    </message>
    <message>
        <source>它在第 %2 页的第 %1 行不存在</source>
        <translation>its row %1 of page %2 is not there</translation>
    </message>
    <message>
        <source>无法读取的备注：%1</source>
        <translation>a memo that cannot be read: %1</translation>
    </message>
    <message>
        <source>它的字段比备注的头部还短</source>
        <translation>its field is shorter than a memo&apos;s header</translation>
    </message>
    <message>
        <source>它的长度与头部所记的不同</source>
        <translation>its length is not its header&apos;s</translation>
    </message>
    <message>
        <source>它有 %1 个字节，超过备注能容纳的 %2 个</source>
        <translation>it has %1 bytes, more than the %2 a memo holds</translation>
    </message>
    <message>
        <source>它的长值行有 %1 个字节，头部记的是 %2 个</source>
        <translation>the length of its long-value row, %1, is not the %2 its header gives</translation>
    </message>
    <message>
        <source>它的页在 %2 个字节中的 %1 个之后就结束了</source>
        <translation>its pages end after %1 of its %2 bytes</translation>
    </message>
    <message>
        <source>它页上的一段与它的长度不符</source>
        <translation>a piece on its pages does not fit its length</translation>
    </message>
    <message>
        <source>无法读取一行</source>
        <translation>a row cannot be read</translation>
    </message>
    <message>
        <source>一个值在它的行之外</source>
        <translation>a value lies outside its row</translation>
    </message>
    <message>
        <source>无法读取目录的定义</source>
        <translation>the catalogue&apos;s definition cannot be read</translation>
    </message>
    <message>
        <source>目录缺少它的 Id、Name 或 Type</source>
        <translation>the catalogue lacks its Id, Name or Type</translation>
    </message>
    <message>
        <source>无法读取目录的一行</source>
        <translation>a row of the catalogue cannot be read</translation>
    </message>
    <message>
        <source>目录两次列出表 %1</source>
        <translation>the catalogue lists table %1 twice</translation>
    </message>
    <message>
        <source>无法读取表 %1 的定义</source>
        <translation>the definition of table %1 cannot be read</translation>
    </message>
    <message>
        <source>表 %1 没有使用图</source>
        <translation>table %1 has no usage map</translation>
    </message>
    <message>
        <source>表 %1 有 %2 列</source>
        <translation>table %1 has %2 columns</translation>
    </message>
    <message>
        <source>表 %1：%2</source>
        <translation>table %1: %2</translation>
    </message>
    <message>
        <source>无法打开数据库</source>
        <translation>the database cannot be opened</translation>
    </message>
    <message>
        <source>无法读取数据库的目录：%1</source>
        <translation>the catalogue of the database cannot be read: %1</translation>
    </message>
</context>
<context>
    <name>ConfigFiles</name>
    <message>
        <source>配置文件 &quot;%1&quot; 不存在！</source>
        <translation>The configuration file &quot;%1&quot; does not exist!</translation>
    </message>
    <message>
        <source>请填写文件名称再进行操作！</source>
        <translation>Please enter a file name first!</translation>
    </message>
    <message>
        <source>当前连接的主机为QX主机，试图打开的文件是PX文件，请核对后再进行操作！</source>
        <translation>The connected host is a QX host and the file is a PX file. Please check and try again!</translation>
    </message>
    <message>
        <source>所起的文件名已存在，请重新设置！</source>
        <translation>A file of that name exists already. Please choose another name!</translation>
    </message>
    <message>
        <source>新建文件失败，请检查后重试！</source>
        <translation>The file could not be created. Please check and try again!</translation>
    </message>
    <message>
        <source>要打开的文件在 已存在文件 列表中不存在，请核对后再打开！</source>
        <translation>The file to open is not in the list of existing files. Please check and try again!</translation>
    </message>
    <message>
        <source>当前要打开的文件已打开，请认真操作！</source>
        <translation>That file is open already!</translation>
    </message>
    <message>
        <source>成功删除</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>当前没有编辑的文件，请核对后再进行操作！</source>
        <translation>No file is being edited. Please check and try again!</translation>
    </message>
    <message>
        <source>当前编辑的文件类型和要另存为的文件类型不匹配，请核对后再进行操作！</source>
        <translation>The type of the file being edited does not match the type to save as. Please check and try again!</translation>
    </message>
    <message>
        <source>另存为文件失败，请检查后重试！</source>
        <translation>The file could not be saved under the new name. Please check and try again!</translation>
    </message>
    <message>
        <source>成功另存为文件！</source>
        <translation>The file was saved under the new name!</translation>
    </message>
</context>
<context>
    <name>ConfigJson</name>
    <message>
        <source>无法读取 %1：%2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1：数据库中的值不是整数</source>
        <translation>%1: the value in the database is not a whole number</translation>
    </message>
    <message>
        <source>%1：数据库中的文字不是有效的 UTF-8</source>
        <translation>%1: the database holds a text that is not valid UTF-8</translation>
    </message>
    <message>
        <source>%1：一行必须是一个对象</source>
        <translation>%1: a row must be an object</translation>
    </message>
    <message>
        <source>%1：未知的字段</source>
        <translation>%1: unknown field</translation>
    </message>
    <message>
        <source>%1：缺少</source>
        <translation>%1: missing</translation>
    </message>
    <message>
        <source>%1：不能为 null</source>
        <translation>%1: must not be null</translation>
    </message>
    <message>
        <source>必须是整数，而不是 %1</source>
        <translation>must be a whole number, not %1</translation>
    </message>
    <message>
        <source>%1 超出范围</source>
        <translation>%1 is out of range</translation>
    </message>
    <message>
        <source>必须是文字，而不是 %1</source>
        <translation>must be a text, not %1</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1：%2 行，超过 %3 文件最多的 %4 行</source>
        <translation>%1: %2 rows, more than the %4 a %3 file holds</translation>
    </message>
    <message>
        <source>%1：%2 已在 %3 中</source>
        <translation>%1: %2 is already in %3</translation>
    </message>
    <message>
        <source>配置文件的名称不是有效的 UTF-8</source>
        <translation>the name of the configuration file is not valid UTF-8</translation>
    </message>
    <message>
        <source>不是 JSON 对象</source>
        <translation>not a JSON object</translation>
    </message>
    <message>
        <source>format：%1 不是已知的格式（本程序读取 %2）</source>
        <translation>format: %1 is not a known format (this program reads %2)</translation>
    </message>
    <message>
        <source>%1：缺少或不是文字</source>
        <translation>%1: missing or not a text</translation>
    </message>
    <message>
        <source>model：%1 既不是 px 也不是 qx</source>
        <translation>model: %1 is neither px nor qx</translation>
    </message>
    <message>
        <source>name：为空</source>
        <translation>name: empty</translation>
    </message>
    <message>
        <source>%1：缺少或不是列表</source>
        <translation>%1: missing or not a list</translation>
    </message>
    <message>
        <source>已有名为 &quot;%1&quot; 的配置文件</source>
        <translation>a configuration file named &quot;%1&quot; exists</translation>
    </message>
</context>
<context>
    <name>Csv</name>
    <message>
        <source>第 %1 行：%2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>带引号的字段没有结束</source>
        <translation>a quoted field is not closed</translation>
    </message>
    <message>
        <source>不以引号开头的字段中有引号</source>
        <translation>a quote inside a field that does not start with one</translation>
    </message>
    <message>
        <source>字段的结束引号后还有文字</source>
        <translation>text after the closing quote of a field</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>数据库文件已损坏或不是数据库：%1（文件未作任何修改）</source>
        <translation>The database file is damaged or is not a database: %1 (the file was not changed)</translation>
    </message>
    <message>
        <source>数据库正被其他程序使用，请稍后再试：%1</source>
        <translation>The database is in use by another program, please try again later: %1</translation>
    </message>
    <message>
        <source>数据库无法写入（只读）：%1</source>
        <translation>The database cannot be written (read-only): %1</translation>
    </message>
    <message>
        <source>磁盘已满，无法写入数据库：%1</source>
        <translation>The disk is full, the database cannot be written: %1</translation>
    </message>
    <message>
        <source>无法打开数据库：%1</source>
        <translation>Cannot open the database: %1</translation>
    </message>
    <message>
        <source>读写数据库出错：%1（%2）</source>
        <translation>Error reading or writing the database: %1 (%2)</translation>
    </message>
    <message>
        <source>数据库操作失败：%1</source>
        <translation>The database operation failed: %1</translation>
    </message>
    <message>
        <source>数据库 %1 不是本程序的配置数据库（缺少 %2），文件未作任何修改</source>
        <translation>The database %1 is not this program&apos;s configuration database (%2 is missing); the file was not changed</translation>
    </message>
    <message>
        <source>无法创建文件夹 %1：%2</source>
        <translation>cannot create folder %1: %2</translation>
    </message>
    <message>
        <source>无法创建 %1</source>
        <translation>cannot create %1</translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <source>%1 &quot;%2&quot; 含有主机无法显示的字符</source>
        <translation>%1 &quot;%2&quot; holds characters the host cannot show</translation>
    </message>
    <message>
        <source>特征码 %1 超过14位，无法下载</source>
        <translation>feature code %1 is longer than 14 digits and cannot be downloaded</translation>
    </message>
    <message>
        <source>下载Bp机信息</source>
        <translation>Downloading the information machines</translation>
    </message>
    <message>
        <source>Bp机信息表中没有数据！</source>
        <translation>The information machine table holds no data!</translation>
    </message>
    <message>
        <source>手持呼叫器匹配表</source>
        <translation>Handheld caller table</translation>
    </message>
    <message>
        <source>手持呼叫器匹配表设置成功！</source>
        <translation>The handheld caller table was set!</translation>
    </message>
    <message>
        <source>手持呼叫器匹配表设置失败！</source>
        <translation>Setting the handheld caller table failed!</translation>
    </message>
    <message>
        <source>呼叫器信息</source>
        <translation>Caller information</translation>
    </message>
    <message>
        <source>下载呼叫器信息成功！</source>
        <translation>The callers were downloaded!</translation>
    </message>
    <message>
        <source>下载呼叫器信息失败！</source>
        <translation>Downloading the callers failed!</translation>
    </message>
    <message>
        <source>主机会把它当作空位</source>
        <translation>the host would hold it as an empty slot</translation>
    </message>
    <message>
        <source>%1 %2 无法下载：%3</source>
        <translation>%1 %2 cannot be downloaded: %3</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>无法读取 %1：没有这个文件</source>
        <translation>cannot read %1: no such file</translation>
    </message>
    <message>
        <source>无法读取 %1：%2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>cannot read %1</translation>
    </message>
    <message>
        <source>文件以 UTF-8（BOM）开头，却含有不是 UTF-8 的字节</source>
        <translation>the file starts as UTF-8 (BOM) but holds bytes that are not UTF-8</translation>
    </message>
    <message>
        <source>文件既不是 UTF-8 也不是 GBK 文字</source>
        <translation>the file is neither UTF-8 nor GBK text</translation>
    </message>
    <message>
        <source>无法写入 %1</source>
        <translation>cannot write %1</translation>
    </message>
    <message>
        <source>%1 有 %2 字节，超过本程序读取的上限 %3 字节</source>
        <translation>%1 is %2 bytes, more than the %3 this program reads</translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>无法追加到 %1：%2</source>
        <translation>cannot append to %1: %2</translation>
    </message>
    <message>
        <source>无法替换 %1：%2</source>
        <translation>cannot replace %1: %2</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>cannot open %1: %2</translation>
    </message>
</context>
<context>
    <name>Gbk</name>
    <message>
        <source>系统缺少GBK文字转换模块，无法转换中文文字（请安装glibc的gconv模块）</source>
        <translation>The system has no GBK converter and cannot convert Chinese text (install glibc&apos;s gconv modules)</translation>
    </message>
</context>
<context>
    <name>HostLink</name>
    <message>
        <source>设备未连接，请连接设备！</source>
        <translation>The device is not connected. Please connect it!</translation>
    </message>
    <message>
        <source>无法打开通信端口</source>
        <translation>Cannot open the communication port</translation>
    </message>
    <message>
        <source>主机已找到，但当前用户无权打开它。请安装本程序的软件包（其中带有 udev 规则 %1），或从构建目录复制该规则，然后重新插入主机：</source>
        <translation>The host was found but this user may not open it. Install the program&apos;s package, which brings the udev rule %1, or copy the rule from a build, then plug the host in again:</translation>
    </message>
    <message>
        <source>主机已找到，但另一个程序正在使用它（旧版设置程序或本程序的另一个窗口）。请关闭该程序，然后拔出主机再插入。</source>
        <translation>The host was found but another program holds it (an older setting tool, or a second copy of this one). Close that program, then unplug the host and plug it in again.</translation>
    </message>
    <message>
        <source>%1,共有%2包数据,当前第%3包数据正在发送.......</source>
        <translation>%1, sending packet %3 of %2.......</translation>
    </message>
    <message>
        <source>失败1</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>数据超过58个字节，不能在一帧中发送！</source>
        <translation>The data is longer than 58 bytes and cannot be sent in one frame!</translation>
    </message>
    <message>
        <source>文件太大，最多只能下载3000000字节！
%1</source>
        <translation>The file is too large; at most 3000000 bytes can be downloaded!
%1</translation>
    </message>
    <message>
        <source>无法打开 %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source>数据太长，最多只能下载3000000字节！</source>
        <translation>The data is too long; at most 3000000 bytes can be downloaded!</translation>
    </message>
    <message>
        <source>发送成功</source>
        <translation>: sent</translation>
    </message>
    <message>
        <source>发送失败</source>
        <translation>: failed</translation>
    </message>
    <message>
        <source>  数据包错误</source>
        <translation>: packet error</translation>
    </message>
    <message>
        <source>第%1包数据不完整：只有%2字节，应为54字节，回读的数据未保存！</source>
        <translation>Packet %1 is incomplete: it holds %2 of 54 bytes; the data read back was not saved!</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>下发数据失败，请重新发送！</source>
        <translation>Sending the data failed. Please send it again!</translation>
    </message>
    <message>
        <source>接受数据不正确，请检查主机是否正常工作！</source>
        <translation>The data received is wrong. Please check that the host works!</translation>
    </message>
    <message>
        <source>  取消读取</source>
        <translation>: reading cancelled</translation>
    </message>
    <message>
        <source>  读取失败</source>
        <translation>: reading failed</translation>
    </message>
    <message>
        <source>无法写入文件 %1</source>
        <translation>Cannot write the file %1</translation>
    </message>
    <message>
        <source>主机正在通信，请等当前操作结束后再试！</source>
        <translation>The host is busy. Please wait until the current operation ends and try again!</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message numerus="yes">
        <source>%n个记录</source>
        <translation>
            <numerusform>%n record</numerusform>
            <numerusform>%n records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n个设备</source>
        <translation>
            <numerusform>%n device</numerusform>
            <numerusform>%n devices</numerusform>
        </translation>
    </message>
    <message>
        <source>连接的机器型号与文件类型不匹配，请检查重试！</source>
        <translation>The connected host&apos;s model does not match the file type. Please check and try again!</translation>
    </message>
    <message>
        <source>无法建立文件 %1，没有写入任何数据！</source>
        <translation>Cannot create the file %1; nothing was written!</translation>
    </message>
    <message>
        <source>当前数据库中存在%1，确定要用当前显示的%2覆盖？</source>
        <translation>The database holds %1. Replace them with the %2 shown?</translation>
    </message>
    <message>
        <source>数据库忙，没有写入任何数据，请稍后重试！</source>
        <translation>The database is busy; nothing was written. Please try again later!</translation>
    </message>
    <message>
        <source>写入数据库失败，文件 %1 保持原样！</source>
        <translation>Writing to the database failed; the file %1 is unchanged!</translation>
    </message>
    <message>
        <source>写入数据库失败（第%1行），文件 %2 保持原样！</source>
        <translation>Writing to the database failed (row %1); the file %2 is unchanged!</translation>
    </message>
    <message>
        <source>写入数据库失败（第%1行：%2），文件 %3 保持原样！</source>
        <translation>Writing to the database failed (row %1: %2); the file %3 is unchanged!</translation>
    </message>
</context>
<context>
    <name>IntegerField</name>
    <message>
        <source>%1必须是整数</source>
        <translation>%1 must be a whole number</translation>
    </message>
    <message>
        <source>%1必须在%2到%3之间</source>
        <translation>%1 must be between %2 and %3</translation>
    </message>
</context>
<context>
    <name>Json</name>
    <message>
        <source>文档有 %1 字节，超过本程序读取的上限 %2 字节</source>
        <translation>the document is %1 bytes, more than the %2 this program reads</translation>
    </message>
    <message>
        <source>文档嵌套超过 %1 层</source>
        <translation>the document is nested more than %1 levels deep</translation>
    </message>
    <message>
        <source>不是有效的 JSON（%1）</source>
        <translation>not valid JSON (%1)</translation>
    </message>
</context>
<context>
    <name>ReadBack</name>
    <message>
        <source>设备编号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>设备地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>设备类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>机器类型</source>
        <translation>Code type</translation>
    </message>
    <message>
        <source>特征码</source>
        <translation>Feature code</translation>
    </message>
    <message>
        <source>呼叫器号</source>
        <translation>Caller number</translation>
    </message>
    <message>
        <source>中文名称</source>
        <translation>Caller name</translation>
    </message>
    <message>
        <source>信息内容</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>信息机1</source>
        <translation>Info machine 1</translation>
    </message>
    <message>
        <source>信息机2</source>
        <translation>Info machine 2</translation>
    </message>
    <message>
        <source>信息机3</source>
        <translation>Info machine 3</translation>
    </message>
    <message>
        <source>信息机4</source>
        <translation>Info machine 4</translation>
    </message>
    <message>
        <source>中级主管1</source>
        <translation>Middle manager 1</translation>
    </message>
    <message>
        <source>中级主管2</source>
        <translation>Middle manager 2</translation>
    </message>
    <message>
        <source>高级主管1</source>
        <translation>Senior manager 1</translation>
    </message>
    <message>
        <source>高级主管2</source>
        <translation>Senior manager 2</translation>
    </message>
    <message>
        <source>追呼类型</source>
        <translation>Escalation</translation>
    </message>
    <message>
        <source>回读数据浏览------信息机参数</source>
        <translation>Read-back data ------ information machines</translation>
    </message>
    <message>
        <source>回读数据浏览------手持呼叫器参数</source>
        <translation>Read-back data ------ handheld callers</translation>
    </message>
    <message>
        <source>回读数据浏览------呼叫器参数</source>
        <translation>Read-back data ------ callers</translation>
    </message>
    <message>
        <source>读取信息机信息</source>
        <translation>Reading the information machines</translation>
    </message>
    <message>
        <source>无法找到回读RDevice.txt文件！</source>
        <translation>Cannot find the read-back file RDevice.txt!</translation>
    </message>
    <message>
        <source>读取手持呼叫器信息</source>
        <translation>Reading the handheld callers</translation>
    </message>
    <message>
        <source>无法找到回读文件RSCCall.txt文件！</source>
        <translation>Cannot find the read-back file RSCCall.txt!</translation>
    </message>
    <message>
        <source>读取呼叫器信息</source>
        <translation>Reading the callers</translation>
    </message>
    <message>
        <source>无法找到回读文件RCall.txt文件！</source>
        <translation>Cannot find the read-back file RCall.txt!</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>按键名称不足，第%1个按键无法登记，请先在按键名称表中添加！</source>
        <translation>Not enough key names: key %1 cannot be registered. Please add it to the key name table first!</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>呼叫器号必须在0到%1之间</source>
        <translation>The caller number must be between 0 and %1</translation>
    </message>
    <message>
        <source>特征码 %1 不存在</source>
        <translation>feature code %1 does not exist</translation>
    </message>
    <message>
        <source>%1不能改为&quot;%2&quot;：%3</source>
        <translation>%1 cannot become &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>确定要删除%1特征码吗？</source>
        <translation>Delete the feature code %1?</translation>
    </message>
    <message>
        <source>确定要删除%1类特征码吗？</source>
        <translation>Delete every feature code of %1?</translation>
    </message>
    <message>
        <source>呼叫器类型没有添加，请认证操作！</source>
        <translation>No caller type has been added. Please check!</translation>
    </message>
    <message>
        <source>键值个数输入有误，请认真操作！</source>
        <translation>The number of keys is wrong. Please check!</translation>
    </message>
    <message>
        <source>键值个数不能超过10，请认真操作！</source>
        <translation>A caller cannot have more than 10 keys. Please check!</translation>
    </message>
    <message>
        <source>呼叫器名称含有主机无法显示的字符，请修改后再登记！</source>
        <translation>The caller name holds characters the host cannot show. Please change it before registering!</translation>
    </message>
    <message>
        <source>请正确选择呼叫器类型！</source>
        <translation>Please choose the right caller type!</translation>
    </message>
    <message>
        <source>特征码不能为空！</source>
        <translation>The feature code must not be empty!</translation>
    </message>
    <message>
        <source>特征码的长度必须为五位！</source>
        <translation>The feature code must be five digits long!</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>以下特征码已经登记过，没有改动：%1</source>
        <translation>These feature codes were registered already and are unchanged: %1</translation>
    </message>
    <message>
        <source>当前要添加的&lt;呼叫器类型&gt;已存在，更新选择&apos;确定&apos;，退出选择&apos;取消&apos; </source>
        <translation>This &lt;caller type&gt; exists already. Choose OK to update it, Cancel to leave it. </translation>
    </message>
    <message>
        <source>地址码不能为空！</source>
        <translation>The address must not be empty!</translation>
    </message>
    <message>
        <source>自定义特征码错误！</source>
        <translation>The made-up feature code is wrong!</translation>
    </message>
    <message>
        <source>获取手持呼叫器特征码失败！</source>
        <translation>Could not get the handheld caller&apos;s feature code!</translation>
    </message>
    <message>
        <source>请正确进行手持呼叫器进行设置！</source>
        <translation>Please set up the handheld caller correctly!</translation>
    </message>
    <message>
        <source>信息机地址输入有误，请正确输入！</source>
        <translation>The information machine&apos;s address is wrong. Please enter it correctly!</translation>
    </message>
    <message>
        <source>传呼号</source>
        <translation>Pager number</translation>
    </message>
    <message>
        <source>手持呼叫器编号</source>
        <translation>Handheld number</translation>
    </message>
</context>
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
    <message>
        <source>不追呼</source>
        <translation>no escalation</translation>
    </message>
    <message>
        <source>追呼</source>
        <translation>escalate</translation>
    </message>
    <message>
        <source>删除追呼</source>
        <translation>cancel escalation</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>找不到数据文件夹（没有用户数据文件夹）</source>
        <translation>cannot find a data folder (no user data folder)</translation>
    </message>
    <message>
        <source>无法创建数据文件夹 %1：%2</source>
        <translation>cannot create the data folder %1: %2</translation>
    </message>
    <message>
        <source>无法创建数据文件夹 %1</source>
        <translation>cannot create the data folder %1</translation>
    </message>
    <message>
        <source>%1 需要一个文件夹</source>
        <translation>%1 needs a folder</translation>
    </message>
    <message>
        <source>%1 必须是 %2 或 %3，而不是 &apos;%4&apos;</source>
        <translation>%1 must be %2 or %3, not &apos;%4&apos;</translation>
    </message>
    <message>
        <source>未知的选项 %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>无法创建数据库：%1</source>
        <translation>cannot create the database: %1</translation>
    </message>
    <message>
        <source>%1 需要一个值</source>
        <translation>%1 needs a value</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>LW3参数设置</source>
        <translation>Setting the LW3 parameters</translation>
    </message>
    <message>
        <source>LW3参数设置成功！</source>
        <translation>The LW3 parameters were set!</translation>
    </message>
    <message>
        <source>LW3参数设置失败！</source>
        <translation>Setting the LW3 parameters failed!</translation>
    </message>
    <message>
        <source>LW2/1参数设置</source>
        <translation>Setting the LW2/1 parameters</translation>
    </message>
    <message>
        <source>LW2/1参数设置成功！</source>
        <translation>The LW2/1 parameters were set!</translation>
    </message>
    <message>
        <source>LW2/1参数设置失败！</source>
        <translation>Setting the LW2/1 parameters failed!</translation>
    </message>
    <message>
        <source>信息前缀或后缀含有主机无法显示的字符，请修改后再写入！</source>
        <translation>The message prefix or suffix holds characters the host cannot show. Please change it before writing!</translation>
    </message>
    <message>
        <source>无法写入文件 %1</source>
        <translation>Cannot write the file %1</translation>
    </message>
    <message>
        <source>手持呼叫器设置信息</source>
        <translation>Handheld caller settings</translation>
    </message>
    <message>
        <source>手持呼叫器设置信息已成功设置！</source>
        <translation>The handheld caller settings were set!</translation>
    </message>
    <message>
        <source>手持呼叫器设置信息设置失败！</source>
        <translation>Setting the handheld caller settings failed!</translation>
    </message>
    <message>
        <source>手持设备设置数据</source>
        <translation>Reading the handheld caller settings</translation>
    </message>
    <message>
        <source>回读的手持呼叫器设置信息不完整！</source>
        <translation>The handheld caller settings read back are incomplete!</translation>
    </message>
    <message>
        <source>信息内容含有主机无法显示的字符，请修改后再发送！</source>
        <translation>The message holds characters the host cannot show. Please change it before sending!</translation>
    </message>
    <message>
        <source>信息内容最多为48个字符（24个汉字）！</source>
        <translation>A message holds at most 48 characters (24 Chinese characters)!</translation>
    </message>
    <message>
        <source>当前没有可用的信息机，请添加后再进行使用！</source>
        <translation>There is no information machine. Please add one first!</translation>
    </message>
    <message>
        <source>地址范围 [8,2097152] </source>
        <translation>Address rang [8,2097152] </translation>
    </message>
    <message>
        <source>正在发送信息.....</source>
        <translation>Sending.....</translation>
    </message>
    <message>
        <source>发送信息失败！</source>
        <translation>Sending the message failed!</translation>
    </message>
    <message>
        <source>信息已发送！</source>
        <translation>Send information !</translation>
    </message>
    <message>
        <source>缓存已满！</source>
        <translation>Cache is full !</translation>
    </message>
    <message>
        <source>设置机器参数</source>
        <translation>Setting the machine parameters</translation>
    </message>
    <message>
        <source>设置本机参数成功！</source>
        <translation>The machine parameters were set!</translation>
    </message>
    <message>
        <source>设置本机参数失败！</source>
        <translation>Setting the machine parameters failed!</translation>
    </message>
    <message>
        <source>设置频率成功！</source>
        <translation>The frequencies were set!</translation>
    </message>
    <message>
        <source>设置频率失败！</source>
        <translation>Setting the frequencies failed!</translation>
    </message>
    <message>
        <source>停用</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>发射数据</source>
        <translation>Transmitted data</translation>
    </message>
    <message>
        <source>USB回传</source>
        <translation>Back over USB</translation>
    </message>
    <message>
        <source>网口回传</source>
        <translation>Back over the network</translation>
    </message>
    <message>
        <source>内部发射模式</source>
        <translation>Internal transmitter</translation>
    </message>
    <message>
        <source>485输出</source>
        <translation>RS-485 output</translation>
    </message>
    <message>
        <source>正在初始化设备.....</source>
        <translation>Initialising the device.....</translation>
    </message>
    <message>
        <source>初始化主机失败！</source>
        <translation>Initialising the host failed!</translation>
    </message>
    <message>
        <source>成功初始化主机！</source>
        <translation>The host was initialised!</translation>
    </message>
    <message>
        <source>时钟校准成功！</source>
        <translation>The clock was set!</translation>
    </message>
    <message>
        <source>时钟校准失败！</source>
        <translation>Setting the clock failed!</translation>
    </message>
    <message>
        <source>升级文件太大（%1 字节），最多只能下载3000000字节！</source>
        <translation>The upgrade file is too large (%1 bytes); at most 3000000 bytes can be downloaded!</translation>
    </message>
    <message>
        <source>下载升级程序</source>
        <translation>Downloading the upgrade</translation>
    </message>
    <message>
        <source>读取版本号失败！</source>
        <translation>Reading the version failed!</translation>
    </message>
    <message>
        <source>当前设备版本号: %1</source>
        <translation>Device version: %1</translation>
    </message>
    <message>
        <source>前导发送中.....</source>
        <translation>Sending the preamble.....</translation>
    </message>
    <message>
        <source>前导设置成功!</source>
        <translation>The preamble was set!</translation>
    </message>
    <message>
        <source>前导设置失败!</source>
        <translation>Setting the preamble failed!</translation>
    </message>
    <message>
        <source>没有传呼号为0的信息机，时钟未校准</source>
        <translation>No information machine has pager number 0; the clock was not set</translation>
    </message>
    <message>
        <source>MAC地址只能由十六进制数字(0-9, A-F)组成！</source>
        <translation>A MAC address holds hexadecimal digits (0-9, A-F) only!</translation>
    </message>
    <message>
        <source>设置网络参数失败！</source>
        <translation>Setting the network parameters failed!</translation>
    </message>
    <message>
        <source>读取网络参数</source>
        <translation>Reading the network parameters</translation>
    </message>
    <message>
        <source>--%1 必须是 %2 到 %3 之间的整数，而不是 &apos;%4&apos;</source>
        <translation>--%1 must be a whole number from %2 to %3, not &apos;%4&apos;</translation>
    </message>
    <message>
        <source>--%1 必须是 on 或 off</source>
        <translation>--%1 must be on or off</translation>
    </message>
    <message>
        <source>--%1 必须是 %2</source>
        <translation>--%1 must be %2</translation>
    </message>
    <message>
        <source> 或 </source>
        <translation> or </translation>
    </message>
    <message>
        <source>--%1 必须是 A.B.C.D 形式的地址</source>
        <translation>--%1 must be an address A.B.C.D</translation>
    </message>
    <message>
        <source>读取机器参数</source>
        <translation>Reading the machine parameters</translation>
    </message>
    <message>
        <source>设备参数</source>
        <translation>the device parameters</translation>
    </message>
    <message>
        <source>读取频率参数</source>
        <translation>Reading the frequencies</translation>
    </message>
    <message>
        <source>频率参数</source>
        <translation>the frequencies</translation>
    </message>
    <message>
        <source>读取LW2/1参数</source>
        <translation>Reading the LW2/1 parameters</translation>
    </message>
    <message>
        <source>LW2/LW1接收机提示设置</source>
        <translation>the LW2/LW1 receiver alerts</translation>
    </message>
    <message>
        <source>读取LW3参数</source>
        <translation>Reading the LW3 parameters</translation>
    </message>
    <message>
        <source>LW3接收机提示设置</source>
        <translation>the LW3 receiver alerts</translation>
    </message>
    <message>
        <source>已回读%1</source>
        <translation>Read back %1</translation>
    </message>
    <message>
        <source>已设定网络参数</source>
        <translation>The network parameters were set</translation>
    </message>
    <message>
        <source>已回读网络参数</source>
        <translation>Read back the network parameters</translation>
    </message>
    <message>
        <source>请输入 %1 到 %2 之间的整数。</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
</context>
<context>
    <name>SimFault</name>
    <message>
        <source>无故障：主机正常应答</source>
        <translation>no fault: the host answers as it should</translation>
    </message>
    <message>
        <source>对任何命令都不应答</source>
        <translation>no answer to anything</translation>
    </message>
    <message>
        <source>每个应答都带错误的校验和</source>
        <translation>every answer carries a wrong checksum</translation>
    </message>
    <message>
        <source>单条命令的每个应答之前先来一个别的命令的应答</source>
        <translation>an answer for another command comes before each answer to a single command</translation>
    </message>
    <message>
        <source>下载数据包 K 到达时或该发回读数据包 K 时拔出</source>
        <translation>unplugged when download packet K arrives or read-back packet K is due</translation>
    </message>
    <message>
        <source>回读数据包 K（不是最后一个）只带 20 个数据字节而不是 54 个</source>
        <translation>read-back packet K (not the last) carries 20 data bytes instead of 54</translation>
    </message>
    <message>
        <source>回读数据包 K 声明 L = 60，超过一份报告能装下的</source>
        <translation>read-back packet K announces L = 60, more than a report holds</translation>
    </message>
    <message>
        <source>K 之后的回读数据包不再到来；下载得不到确认</source>
        <translation>read-back packets after K never come; downloads are not acknowledged</translation>
    </message>
    <message>
        <source>每条命令都被拒绝：以 0xA5 而不是 0x5A 应答，什么也不保存</source>
        <translation>every command is refused: answered with 0xA5 instead of 0x5A, nothing kept</translation>
    </message>
    <message>
        <source>接下来 N 次写入主机失败</source>
        <translation>the next N writes to the host fail</translation>
    </message>
    <message>
        <source>下载的确认写的是别的命令</source>
        <translation>a download&apos;s acknowledgement names another command</translation>
    </message>
    <message>
        <source>每次回读都先来一个别的命令的应答</source>
        <translation>an answer for another command comes first in every read-back</translation>
    </message>
    <message>
        <source>应答和确认声明 L 个有效载荷字节（58 装得下；59 及以上没有留给校验和的位置）</source>
        <translation>answers and acknowledgements announce L payload bytes (58 fits; 59 and more leave no room for the checksum)</translation>
    </message>
</context>
<context>
    <name>SimHost</name>
    <message>
        <source>特征码须是成对的十六进制数字，如 123451，最多 %1 个字节</source>
        <translation>the code must be hexadecimal digits in pairs, like 123451, at most %1 bytes</translation>
    </message>
    <message>
        <source>状态须是 55、5A 或 66</source>
        <translation>the status must be 55, 5A or 66</translation>
    </message>
</context>
<context>
    <name>SimHostSession</name>
    <message>
        <source>无法建立文件夹 %1：%2</source>
        <translation>cannot make the folder %1: %2</translation>
    </message>
    <message>
        <source>无法建立文件夹 %1</source>
        <translation>cannot make the folder %1</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>无法读取 state.json，因此不覆盖它</source>
        <translation>state.json cannot be read, so it is not overwritten</translation>
    </message>
</context>
<context>
    <name>SimHostState</name>
    <message>
        <source>文件中不是一个 JSON 对象</source>
        <translation>the file does not hold a JSON object</translation>
    </message>
    <message>
        <source>未知的键 %1</source>
        <translation>unknown key %1</translation>
    </message>
    <message>
        <source>&quot;format&quot; 为 %1，只认得格式 1</source>
        <translation>&quot;format&quot; is %1, only format 1 is known</translation>
    </message>
    <message>
        <source>&quot;model&quot; 为 %1，而不是 &quot;px&quot; 或 &quot;qx&quot;</source>
        <translation>&quot;model&quot; is %1 instead of &quot;px&quot; or &quot;qx&quot;</translation>
    </message>
    <message>
        <source>缺少 &quot;%1&quot;</source>
        <translation>&quot;%1&quot; is missing</translation>
    </message>
    <message>
        <source>&quot;%1&quot; 不是 true 或 false</source>
        <translation>&quot;%1&quot; is not true or false</translation>
    </message>
    <message>
        <source>&quot;%1&quot; 不是字符串</source>
        <translation>&quot;%1&quot; is not a string</translation>
    </message>
    <message>
        <source>&quot;%1&quot; 超过 %2 字节</source>
        <translation>&quot;%1&quot; is longer than %2 bytes</translation>
    </message>
    <message>
        <source>%1 不是十六进制字节的字符串</source>
        <translation>%1 is not a string of hexadecimal bytes</translation>
    </message>
    <message>
        <source>%1 不是偶数个十六进制数字</source>
        <translation>%1 is not an even number of hexadecimal digits</translation>
    </message>
    <message>
        <source>&quot;%1&quot; 不是列表</source>
        <translation>&quot;%1&quot; is not a list</translation>
    </message>
    <message>
        <source>&quot;%1&quot; 第 %2 项</source>
        <translation>&quot;%1&quot; entry %2</translation>
    </message>
    <message>
        <source>%1 有 %2 字节，超过 %3</source>
        <translation>%1 has %2 bytes, more than %3</translation>
    </message>
    <message>
        <source>&quot;tables&quot; 不是对象</source>
        <translation>&quot;tables&quot; is not an object</translation>
    </message>
    <message>
        <source>&quot;tables&quot; 的键 %1</source>
        <translation>&quot;tables&quot; key %1</translation>
    </message>
    <message>
        <source>%1 不是下载命令（63 到 6C）</source>
        <translation>%1 is not a download command (63 to 6C)</translation>
    </message>
    <message>
        <source>%1 的字节数超过回读能计数的</source>
        <translation>%1 holds more bytes than a read-back can count</translation>
    </message>
    <message>
        <source>&quot;fault&quot; 为 %1，不是已知的故障</source>
        <translation>&quot;fault&quot; is %1, not a known fault</translation>
    </message>
    <message>
        <source>&quot;%1&quot; 为 %2，不是 %3 到 %4 的整数</source>
        <translation>&quot;%1&quot; is %2, not a whole number from %3 to %4</translation>
    </message>
    <message>
        <source>&quot;lastRefusal&quot;：%1</source>
        <translation>&quot;lastRefusal&quot;: %1</translation>
    </message>
</context>
<context>
    <name>SimRefusal</name>
    <message>
        <source>拒绝的原因超过 %1 字节</source>
        <translation>a refusal&apos;s reason is longer than %1 bytes</translation>
    </message>
    <message>
        <source>拒绝的原因既不是字符串，也不是只带 &quot;kind&quot; 和 &quot;args&quot; 的对象</source>
        <translation>a refusal&apos;s reason is neither a string nor an object with only &quot;kind&quot; and &quot;args&quot;</translation>
    </message>
    <message>
        <source>拒绝的原因嵌套超过 %1 层</source>
        <translation>a refusal&apos;s reason nests deeper than %1 levels</translation>
    </message>
    <message>
        <source>未知的拒绝种类 %1</source>
        <translation>unknown kind of refusal %1</translation>
    </message>
    <message>
        <source>拒绝种类 %1 的第 %2 个参数不是个数</source>
        <translation>argument %2 of the refusal kind %1 is not a count</translation>
    </message>
    <message>
        <source>报告号为 %1，应为 0x00</source>
        <translation>report id %1 instead of 0x00</translation>
    </message>
    <message>
        <source>报告以 %1 %2 开头，应为 0x55 0xAA</source>
        <translation>report starts %1 %2 instead of 0x55 0xAA</translation>
    </message>
    <message>
        <source>起始字节为 %1，应为 0x01</source>
        <translation>start byte %1 instead of 0x01</translation>
    </message>
    <message>
        <source>%1 声明 %2 个负载字节，多于 58</source>
        <translation>%1 announces %2 payload bytes, more than 58</translation>
    </message>
    <message>
        <source>%1 的校验和为 %2，应为 %3</source>
        <translation>checksum %2 of %1 instead of %3</translation>
    </message>
    <message>
        <source>未知命令 %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <source>%1 报告在帧之后的第 %2 字节为 %3，应为 %4</source>
        <translation>%1 report byte %2 after the frame is %3, expected %4</translation>
    </message>
    <message numerus="yes">
        <source>%1 带 %n 个负载字节，应为 %3</source>
        <translation>
            <numerusform>%1 carries %n payload byte, expected %3</numerusform>
            <numerusform>%1 carries %n payload bytes, expected %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 带 %n 个负载字节，应为没有</source>
        <translation>
            <numerusform>%1 carries %n payload byte, expected none</numerusform>
            <numerusform>%1 carries %n payload bytes, expected none</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 的负载：%2</source>
        <translation>%1 payload: %2</translation>
    </message>
    <message>
        <source>%1 的帧不是 1 包中的第 1 包</source>
        <translation>%1 frame is not packet 1 of 1</translation>
    </message>
    <message numerus="yes">
        <source>%1 下载的包只有 %n 个字节，少于 5</source>
        <translation>
            <numerusform>%1 download packet of %n byte, fewer than 5</numerusform>
            <numerusform>%1 download packet of %n bytes, fewer than 5</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 下载第 %2/%3 包</source>
        <translation>%1 download packet %2/%3</translation>
    </message>
    <message>
        <source>%1：没有声明包数</source>
        <translation>%1: no packets announced</translation>
    </message>
    <message numerus="yes">
        <source>%1 下载声明了 %n 个包，应为 %3</source>
        <translation>
            <numerusform>%1 download announces %n packet, expected %3</numerusform>
            <numerusform>%1 download announces %n packets, expected %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 下载声明了 %n 个包，应为 %3 到 %4</source>
        <translation>
            <numerusform>%1 download announces %n packet, expected %3 to %4</numerusform>
            <numerusform>%1 download announces %n packets, expected %3 to %4</numerusform>
        </translation>
    </message>
    <message>
        <source>%1，之前没有第 1 包</source>
        <translation>%1 without packet 1</translation>
    </message>
    <message>
        <source>%1 属于已被拒绝的传输</source>
        <translation>%1 of a transfer already refused</translation>
    </message>
    <message>
        <source>%1 在 %2 的传输之中</source>
        <translation>%1 inside a transfer of %2</translation>
    </message>
    <message numerus="yes">
        <source>%1，而已声明的是 %n 个包</source>
        <translation>
            <numerusform>%1 after %n packet was announced</numerusform>
            <numerusform>%1 after %n packets were announced</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 在第 %2 包之后</source>
        <translation>%1 after packet %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 带 %n 个数据字节；只有最后一包可以少于 54</source>
        <translation>
            <numerusform>%1 carries %n data byte; only the last may carry fewer than 54</numerusform>
            <numerusform>%1 carries %n data bytes; only the last may carry fewer than 54</numerusform>
        </translation>
    </message>
    <message>
        <source>回读 %1 的 %2 字节需要的包数超出两个字节所能计数</source>
        <translation>read-back %1 of %2 bytes needs more packets than two bytes can count</translation>
    </message>
    <message numerus="yes">
        <source>%1 记录为 %n 个字节，应为 %3</source>
        <translation>
            <numerusform>%1 record is %n byte, expected %3</numerusform>
            <numerusform>%1 record is %n bytes, expected %3</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 下载为 %2 字节，多于 %3</source>
        <translation>%1 download is %2 bytes, more than %3</translation>
    </message>
    <message numerus="yes">
        <source>%1 表为 %n 个字节，应为 %3 的倍数</source>
        <translation>
            <numerusform>%1 table is %n byte, expected a multiple of %3</numerusform>
            <numerusform>%1 table is %n bytes, expected a multiple of %3</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 记录：%2</source>
        <translation>%1 record: %2</translation>
    </message>
    <message>
        <source>%1 第 %2 条记录：%3</source>
        <translation>%1 record %2: %3</translation>
    </message>
    <message>
        <source>第 %1 字节为 %2</source>
        <translation>byte %1 is %2</translation>
    </message>
    <message>
        <source>第 %1 字节为 %2，应为 %3</source>
        <translation>byte %1 is %2, expected %3</translation>
    </message>
    <message>
        <source>第 %1 字节为 %2，第 %4-%5 字节应为 %3</source>
        <translation>byte %1 is %2, expected %3 in bytes %4-%5</translation>
    </message>
    <message>
        <source>第 %1 字节为 %2，应为 %3 之一</source>
        <translation>byte %1 is %2, expected one of %3</translation>
    </message>
    <message>
        <source>第 %1 字节为 %2，应为 %3 到 %4</source>
        <translation>byte %1 is %2, expected %3 to %4</translation>
    </message>
    <message>
        <source>第 %1-%2 字节为 %3，应为 %4 到 %5</source>
        <translation>bytes %1-%2 are %3, expected %4 to %5</translation>
    </message>
    <message>
        <source>第 %1 字节为 %2，应为数字 &apos;0&apos; 到 &apos;%3&apos;</source>
        <translation>byte %1 is %2, expected a digit &apos;0&apos; to &apos;%3&apos;</translation>
    </message>
    <message>
        <source>第 %1-%2 字节不是六个数字加 0xFF（%3）</source>
        <translation>bytes %1-%2 are not six digits and 0xFF (%3)</translation>
    </message>
    <message>
        <source>第 %1-%2 字节为 %3 kHz，应为 230000 到 930000</source>
        <translation>bytes %1-%2 give %3 kHz, expected 230000 to 930000</translation>
    </message>
    <message>
        <source>第 0-2 字节为地址 %1，应为 8 到 2097152</source>
        <translation>bytes 0-2 give the address %1, expected 8 to 2097152</translation>
    </message>
    <message numerus="yes">
        <source>拒绝种类 %1 要 %n 个参数，而不是 %2</source>
        <translation>
            <numerusform>the refusal kind %1 takes %n argument, not %2</numerusform>
            <numerusform>the refusal kind %1 takes %n arguments, not %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SiteSheet</name>
    <message>
        <source>开</source>
        <translation>on</translation>
    </message>
    <message>
        <source>关</source>
        <translation>off</translation>
    </message>
    <message>
        <source>房号开关</source>
        <translation>Room numbers</translation>
    </message>
    <message>
        <source>监控方式</source>
        <translation>Monitoring</translation>
    </message>
    <message>
        <source>监控接收机</source>
        <translation>Monitoring receiver</translation>
    </message>
    <message>
        <source>追呼</source>
        <translation>Escalation</translation>
    </message>
    <message>
        <source>信息机追呼间隔（秒）</source>
        <translation>Information machine escalation interval (s)</translation>
    </message>
    <message>
        <source>信息机追呼次数</source>
        <translation>Information machine escalations</translation>
    </message>
    <message>
        <source>主管追呼间隔（秒）</source>
        <translation>Manager escalation interval (s)</translation>
    </message>
    <message>
        <source>主管追呼次数</source>
        <translation>Manager escalations</translation>
    </message>
    <message>
        <source>发射模式</source>
        <translation>Transmit mode</translation>
    </message>
    <message>
        <source>发射频率（kHz）</source>
        <translation>Transmit frequency (kHz)</translation>
    </message>
    <message>
        <source>接收频率（kHz）</source>
        <translation>Receive frequency (kHz)</translation>
    </message>
    <message>
        <source>站点资料：%1</source>
        <translation>Site record: %1</translation>
    </message>
    <message>
        <source>主机型号：%1&#x3000;&#x3000;日期：%2</source>
        <translation>Host model: %1    Date: %2</translation>
    </message>
    <message>
        <source>信息机（%1）</source>
        <translation>Information machines (%1)</translation>
    </message>
    <message>
        <source>传呼号</source>
        <translation>Pager number</translation>
    </message>
    <message>
        <source>地址码</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>手持呼叫器（%1）</source>
        <translation>Handheld callers (%1)</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>特征码</source>
        <translation>Feature code</translation>
    </message>
    <message>
        <source>呼叫器（%1，%2）</source>
        <translation>Callers (%1, %2)</translation>
    </message>
    <message numerus="yes">
        <source>%n 个呼叫器号</source>
        <translation>
            <numerusform>%n caller number</numerusform>
            <numerusform>%n caller numbers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个按键</source>
        <translation>
            <numerusform>%n key</numerusform>
            <numerusform>%n keys</numerusform>
        </translation>
    </message>
    <message>
        <source>呼叫器号</source>
        <translation>Caller number</translation>
    </message>
    <message>
        <source>中文名称</source>
        <translation>Caller name</translation>
    </message>
    <message>
        <source>信息内容</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>信息机1-4</source>
        <translation>Info machines 1-4</translation>
    </message>
    <message>
        <source>中级主管</source>
        <translation>Middle managers</translation>
    </message>
    <message>
        <source>高级主管</source>
        <translation>Senior managers</translation>
    </message>
    <message>
        <source>追呼类型</source>
        <translation>Escalation</translation>
    </message>
    <message>
        <source>主机</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>打印时没有连接主机。</source>
        <translation>No host was connected when this was printed.</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>System</name>
    <message>
        <source>已经等待过这个程序</source>
        <translation>the program was waited for already</translation>
    </message>
    <message>
        <source>无法等待程序结束：%1</source>
        <translation>cannot wait for the program: %1</translation>
    </message>
    <message>
        <source>程序被信号 %1 终止</source>
        <translation>the program was ended by signal %1</translation>
    </message>
    <message>
        <source>程序异常结束</source>
        <translation>the program ended abnormally</translation>
    </message>
    <message>
        <source>无法启动 %1：%2</source>
        <translation>cannot start %1: %2</translation>
    </message>
</context>
<context>
    <name>TableKeys</name>
    <message>
        <source>传呼号</source>
        <translation>pager number</translation>
    </message>
    <message>
        <source>手持呼叫器</source>
        <translation>handheld caller</translation>
    </message>
    <message>
        <source>特征码</source>
        <translation>feature code</translation>
    </message>
</context>
<context>
    <name>Tables</name>
    <message>
        <source>&quot;%1&quot; 不是整数</source>
        <translation>&quot;%1&quot; is not a whole number</translation>
    </message>
    <message>
        <source>%1 超出范围</source>
        <translation>%1 is out of range</translation>
    </message>
    <message>
        <source>此处应为文字，却是数字</source>
        <translation>a number where a text belongs</translation>
    </message>
    <message>
        <source>传呼号</source>
        <translation>pager number</translation>
    </message>
    <message>
        <source>地址码</source>
        <translation>address</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>remark</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>type</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>number</translation>
    </message>
    <message>
        <source>特征码</source>
        <translation>feature code</translation>
    </message>
    <message>
        <source>呼叫器号</source>
        <translation>caller number</translation>
    </message>
    <message>
        <source>中文名称</source>
        <translation>caller name</translation>
    </message>
    <message>
        <source>信息内容</source>
        <translation>message</translation>
    </message>
    <message>
        <source>信息机1</source>
        <translation>info machine 1</translation>
    </message>
    <message>
        <source>信息机2</source>
        <translation>info machine 2</translation>
    </message>
    <message>
        <source>信息机3</source>
        <translation>info machine 3</translation>
    </message>
    <message>
        <source>信息机4</source>
        <translation>info machine 4</translation>
    </message>
    <message>
        <source>中级主管1</source>
        <translation>middle manager 1</translation>
    </message>
    <message>
        <source>中级主管2</source>
        <translation>middle manager 2</translation>
    </message>
    <message>
        <source>高级主管1</source>
        <translation>senior manager 1</translation>
    </message>
    <message>
        <source>高级主管2</source>
        <translation>senior manager 2</translation>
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
        <source>信息机</source>
        <translation>information machines</translation>
    </message>
    <message>
        <source>最多可以输入%1个信息机！</source>
        <translation>At most %1 information machines can be entered!</translation>
    </message>
    <message>
        <source>手持呼叫器</source>
        <translation>handheld callers</translation>
    </message>
    <message>
        <source>最多可以输入%1个手持呼叫器！</source>
        <translation>At most %1 handheld callers can be entered!</translation>
    </message>
    <message>
        <source>呼叫器</source>
        <translation>callers</translation>
    </message>
    <message>
        <source>最多可以输入%1个呼叫器！</source>
        <translation>At most %1 callers can be entered!</translation>
    </message>
    <message>
        <source>%1 %2 已不在文件中</source>
        <translation>%1 %2 is no longer stored</translation>
    </message>
    <message>
        <source>%1 %2 已在文件中</source>
        <translation>%1 %2 is in the file already</translation>
    </message>
    <message>
        <source>无法读取“%2”的%1</source>
        <translation>cannot read the %1 of &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 %2：%3</source>
        <translation>%1 %2: %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>UhidHost</name>
    <message>
        <source>用法：px-uhid-host [--model px|qx] [--unplug-after N] DIR
把保存在 DIR 中的模拟主机（pxctl --host sim:DIR 的文件夹）经 /dev/uhid
作为 USB HID 设备提供，直到 SIGTERM 或 Ctrl+C。
  --model px|qx       本次运行新建的主机的型号（默认 px）
  --unplug-after N    第 N 份输出报告到达时拔出
信号：SIGUSR1 拔出，SIGUSR2 重新插入（同 pxctl sim unplug|plug）。
</source>
        <translation>Usage: px-uhid-host [--model px|qx] [--unplug-after N] DIR
Presents the simulated host kept in DIR (the folder of pxctl --host sim:DIR) as a
USB HID device through /dev/uhid, until SIGTERM or Ctrl+C.
  --model px|qx       the model of a host this run creates (default px)
  --unplug-after N    pull the plug when the N-th output report arrives
Signals: SIGUSR1 pulls the plug, SIGUSR2 plugs in again (as pxctl sim unplug|plug).
</translation>
    </message>
    <message>
        <source>--model 须是 px 或 qx</source>
        <translation>--model must be px or qx</translation>
    </message>
    <message>
        <source>--unplug-after 带一个从 1 起的个数</source>
        <translation>--unplug-after takes a count from 1</translation>
    </message>
    <message>
        <source>多余的参数“%1”</source>
        <translation>unexpected &apos;%1&apos;</translation>
    </message>
    <message>
        <source>等待事件时失败：%1</source>
        <translation>waiting for events failed: %1</translation>
    </message>
    <message>
        <source>请加载模块（sudo modprobe uhid）并让你的用户能访问 /dev/uhid：见 README 中的 70-px-uhid.rules（build/release/packaging/）</source>
        <translation>load the module (sudo modprobe uhid) and give your user access to /dev/uhid: see 70-px-uhid.rules (build/release/packaging/) in the README</translation>
    </message>
    <message>
        <source>无法监视信号：%1</source>
        <translation>cannot watch signals: %1</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>无法写入 uhid 接口</source>
        <translation>cannot write to the uhid interface</translation>
    </message>
    <message>
        <source>无法打开 %1</source>
        <translation>cannot open %1</translation>
    </message>
    <message>
        <source>报告描述符长于内核所能接受的</source>
        <translation>the report descriptor is longer than the kernel takes</translation>
    </message>
    <message>
        <source>没有可以发送的设备</source>
        <translation>no device to send from</translation>
    </message>
    <message>
        <source>输入报告长于内核所能接受的</source>
        <translation>an input report longer than the kernel takes</translation>
    </message>
    <message>
        <source>无法读取 uhid 接口</source>
        <translation>cannot read from the uhid interface</translation>
    </message>
    <message>
        <source>uhid 接口已关闭</source>
        <translation>the uhid interface was closed</translation>
    </message>
    <message>
        <source>uhid 事件不完整</source>
        <translation>a truncated uhid event</translation>
    </message>
    <message>
        <source>模拟主机：%1</source>
        <translation>simulated host: %1</translation>
    </message>
    <message>
        <source>已拔出</source>
        <translation>unplugged</translation>
    </message>
    <message>
        <source>已插入：%1，USB %2</source>
        <translation>plugged in: %1, USB %2</translation>
    </message>
    <message>
        <source>拒绝了一个特性或报告请求：主机不应答这类请求</source>
        <translation>a feature or report request was refused: the host answers none</translation>
    </message>
    <message>
        <source>按 --unplug-after 的要求拔出</source>
        <translation>pulling the plug as asked (--unplug-after)</translation>
    </message>
    <message>
        <source>丢弃了一份 %1 字节的输出报告，长于 %2 字节</source>
        <translation>an output report of %1 bytes, longer than %2, was dropped</translation>
    </message>
</context>
<context>
    <name>Verify</name>
    <message>
        <source>无法从数据库读取&quot;%2&quot;的表&quot;%1&quot;</source>
        <translation>cannot read the table &quot;%1&quot; of &quot;%2&quot; from the database</translation>
    </message>
    <message>
        <source>主机上没有</source>
        <translation>missing on the host</translation>
    </message>
    <message>
        <source>主机上多出</source>
        <translation>extra on the host</translation>
    </message>
    <message>
        <source>不同</source>
        <translation>different</translation>
    </message>
    <message>
        <source>无法回读</source>
        <translation>could not be read back</translation>
    </message>
    <message>
        <source>无法下载</source>
        <translation>cannot be sent</translation>
    </message>
    <message>
        <source>在文件中不止一次</source>
        <translation>more than once in the file</translation>
    </message>
    <message>
        <source>在主机上不止一次</source>
        <translation>more than once on the host</translation>
    </message>
</context>
</TS>
