<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Pxctl</name>
    <message>
        <source>--on-conflict 须是 skip、rename 或 refuse</source>
        <translation>--on-conflict must be skip, rename or refuse</translation>
    </message>
    <message>
        <source>%1；什么也没有导入</source>
        <translation>%1; nothing was imported</translation>
    </message>
    <message>
        <source>“%1”没有选项 --%2</source>
        <translation>unknown option --%2 for &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 须是 %2 到 %3 的整数，而不是“%4”</source>
        <translation>%1 must be a whole number from %2 to %3, not &apos;%4&apos;</translation>
    </message>
    <message>
        <source>需要 --file NAME</source>
        <translation>--file NAME is needed</translation>
    </message>
    <message>
        <source>用法：pxctl %1</source>
        <translation>usage: pxctl %1</translation>
    </message>
    <message>
        <source>模拟主机：%1</source>
        <translation>simulated host: %1</translation>
    </message>
    <message>
        <source>找不到也无法建立数据文件夹；请用 --data-dir 指定</source>
        <translation>cannot find or create a data folder; use --data-dir</translation>
    </message>
    <message>
        <source>第 %1 个参数不是有效的 UTF-8 文字；什么也没有做</source>
        <translation>argument %1 is not valid UTF-8 text; nothing was done</translation>
    </message>
    <message>
        <source>--lang 须是 zh 或 en</source>
        <translation>--lang must be zh or en</translation>
    </message>
    <message>
        <source>未知的命令“%1”</source>
        <translation>unknown command &apos;%1&apos;</translation>
    </message>
    <message>
        <source>（参见 pxctl --help）</source>
        <translation>(see pxctl --help)</translation>
    </message>
    <message>
        <source>%1 [确定：--yes]</source>
        <translation>%1 [OK: --yes]</translation>
    </message>
    <message>
        <source>%1 [取消：用 --yes 回答确定]</source>
        <translation>%1 [Cancel: use --yes to answer OK]</translation>
    </message>
    <message>
        <source>什么也没有导入</source>
        <translation>nothing was imported</translation>
    </message>
    <message>
        <source>已导入“%1”</source>
        <translation>imported &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1；要替换它请用 --yes，或用 --as NAME 另起名字</source>
        <translation>%1; use --yes to replace it, or --as NAME</translation>
    </message>
    <message>
        <source>数据库拒绝了导入（%1）；什么也没有导入</source>
        <translation>the database refused the import (%1); nothing was imported</translation>
    </message>
    <message>
        <source>主机上的内容与“%1”一致</source>
        <translation>the host holds what &quot;%1&quot; says</translation>
    </message>
    <message>
        <source>%1：文件为“%2”，主机为“%3”</source>
        <translation>%1: file &quot;%2&quot;, host &quot;%3&quot;</translation>
    </message>
    <message>
        <source>--model 须是 px 或 qx</source>
        <translation>--model must be px or qx</translation>
    </message>
    <message>
        <source>--type 须是 BX-2、LW2/LW1、num、en 或 LW3</source>
        <translation>--type must be BX-2, LW2/LW1, num, en or LW3</translation>
    </message>
    <message>
        <source>传呼号 %1 不存在</source>
        <translation>pager number %1 does not exist</translation>
    </message>
    <message>
        <source>“%1”不带参数</source>
        <translation>&apos;%1&apos; takes no arguments</translation>
    </message>
    <message>
        <source>%1（没有传呼号为 0 的信息机）</source>
        <translation>%1 (no information machine with pager number 0)</translation>
    </message>
    <message>
        <source>“upgrade”带一个固件文件</source>
        <translation>&apos;upgrade&apos; takes one firmware file</translation>
    </message>
    <message>
        <source>“message”带一段文字（请加引号）</source>
        <translation>&apos;message&apos; takes one text (quote it)</translation>
    </message>
    <message>
        <source>“message”需要 --to PAGER 或 --address ADDR，二者选一</source>
        <translation>&apos;message&apos; needs either --to PAGER or --address ADDR</translation>
    </message>
    <message>
        <source>--type 须是 char 或 num</source>
        <translation>--type must be char or num</translation>
    </message>
    <message>
        <source>--polarity 须是 + 或 -</source>
        <translation>--polarity must be + or -</translation>
    </message>
    <message>
        <source>--baud 须是 512、1200 或 2400</source>
        <translation>--baud must be 512, 1200 or 2400</translation>
    </message>
    <message>
        <source>没有可下载的：%1 的这张表是空的</source>
        <translation>nothing to download: the table of %1 is empty</translation>
    </message>
    <message>
        <source>type add NAME KEYS   （KEYS 形如 1,2,4）</source>
        <translation>type add NAME KEYS   (KEYS like 1,2,4)</translation>
    </message>
    <message>
        <source>没有名为“%1”的呼叫器类型（参见 pxctl type list）</source>
        <translation>no caller type named &apos;%1&apos; (see pxctl type list)</translation>
    </message>
    <message>
        <source>--code 须是五位十六进制数字</source>
        <translation>--code takes five hexadecimal digits</translation>
    </message>
    <message>
        <source>COLUMN 须是 CodeNo CallNo CallName KeyName DeviceNo1..8 ZhuiHu 之一</source>
        <translation>COLUMN is one of CodeNo CallNo CallName KeyName DeviceNo1..8 ZhuiHu</translation>
    </message>
    <message>
        <source>特征码 %1 不存在</source>
        <translation>feature code %1 does not exist</translation>
    </message>
    <message>
        <source>什么也没有写入</source>
        <translation>nothing was written</translation>
    </message>
    <message>
        <source>编码：%1</source>
        <translation>encoding: %1</translation>
    </message>
    <message>
        <source>忽略的列：%1</source>
        <translation>ignored column: %1</translation>
    </message>
    <message>
        <source>第 %1 行</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>添加 %1，修改 %2，不变 %3，拒绝 %4</source>
        <translation>%1 to add, %2 to change, %3 unchanged, %4 refused</translation>
    </message>
    <message>
        <source>什么也没有写入：请改正被拒绝的行后再导入</source>
        <translation>nothing was written: correct the refused rows and import again</translation>
    </message>
    <message>
        <source>--encoding 须是 gbk 或 utf-8</source>
        <translation>--encoding must be gbk or utf-8</translation>
    </message>
    <message>
        <source>CODE 最多四位十六进制数字</source>
        <translation>CODE takes up to 4 hexadecimal digits</translation>
    </message>
    <message>
        <source>“%1”只带选项</source>
        <translation>&apos;%1&apos; takes options only</translation>
    </message>
    <message>
        <source>无法从数据库读取接收机类型</source>
        <translation>cannot read the receiver types from the database</translation>
    </message>
    <message>
        <source>无法保存接收机类型</source>
        <translation>cannot save the receiver types</translation>
    </message>
    <message>
        <source>没有找到 px-sheet（把站点资料排成 PDF 的程序）：它随窗口程序（px-system）一起安装</source>
        <translation>px-sheet, which lays the site sheet out as PDF, was not found: it is installed with the window (px-system)</translation>
    </message>
    <message>
        <source>在 %1 没有找到 px-sheet（把站点资料排成 PDF 的程序）：它随窗口程序（px-system）一起安装</source>
        <translation>px-sheet, which lays the site sheet out as PDF, was not found at %1: it is installed with the window (px-system)</translation>
    </message>
    <message>
        <source>已写入 %1</source>
        <translation>wrote %1</translation>
    </message>
    <message>
        <source>已写入 %1（没有连接主机：不含主机的设置）</source>
        <translation>wrote %1 (no host connected: without the host&apos;s settings)</translation>
    </message>
    <message numerus="yes">
        <source>试运行：将导入 %n 个配置文件；什么也没有写入</source>
        <translation>
            <numerusform>dry run: %n configuration file would be imported; nothing was written</numerusform>
            <numerusform>dry run: %n configuration files would be imported; nothing was written</numerusform>
        </translation>
    </message>
    <message>
        <source>KEYS 中的键号</source>
        <translation>a key</translation>
    </message>
    <message>
        <source>站点资料 %1</source>
        <translation>Site sheet %1</translation>
    </message>
</context>
<context>
    <name>PxctlHelp</name>
    <message>
        <source>导入旧版工具 Jet 数据库（.mdb）中的配置文件：先显示预览，再把每个文件完整导入或完全不导入</source>
        <translation>import the configuration files of the classic tool&apos;s Jet database (.mdb): prints the preview, then imports every file whole or not at all</translation>
    </message>
    <message>
        <source>--only NAME（可重复）只导入这些文件；--on-conflict 决定名字在这里已有的文件怎样处理（默认的 refuse 什么也不导入）；--code-page N 按代码页 N 读取 Access 97 的文字，而不按文件自己标明的代码页（中文为 936）。文件不是 Jet 数据库、已损坏、有别的密码保护、是空的、太大，或者什么也无法导入时（试运行也一样），退出状态为 1。</source>
        <translation>--only NAME (repeatable) imports those files alone; --on-conflict says what happens to a file whose name exists here (refuse, the default, imports nothing); --code-page N reads Access 97 text in code page N instead of the one the file names (936 for Chinese). Exit status 1 for a file that is not a Jet database, is damaged, protected by another password, empty, too large, or when nothing could be imported (a dry run too).</translation>
    </message>
    <message>
        <source>用法：pxctl %1 [--lang zh|en] [--yes] [--json] COMMAND [ARGS]</source>
        <translation>Usage: pxctl %1 [--lang zh|en] [--yes] [--json] COMMAND [ARGS]</translation>
    </message>
    <message>
        <source>退出状态：0 成功；1 操作失败（主机拒绝或没有应答、达到上限、数据库无法使用）；
2 命令行有误（未知的命令或选项、缺少参数或参数格式不对、数值超出范围、
文字不是 UTF-8）。被拒绝的命令行不写入任何东西。</source>
        <translation>Exit status: 0 success; 1 the operation failed (the host refused or did not answer, a
limit was reached, the database could not be used); 2 the command line is wrong
(unknown command or option, a missing or malformed argument, a value out of its range,
text that is not UTF-8). A refused command line writes nothing.</translation>
    </message>
    <message>
        <source>命令：</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>把一个配置文件连同它的所有行写成 JSON</source>
        <translation>write one configuration file, all its rows, as JSON</translation>
    </message>
    <message>
        <source>从 JSON 建立一个配置文件（已有的名字须加 --yes）</source>
        <translation>create a configuration file from JSON (an existing name only with --yes)</translation>
    </message>
    <message>
        <source>回读三张表并列出与 NAME 的每处不同；完全一致时退出状态才为 0</source>
        <translation>read the three tables back and list every difference from NAME; exit 0 only when they match</translation>
    </message>
    <message>
        <source>配置文件及其机型</source>
        <translation>the configuration files and their models</translation>
    </message>
    <message>
        <source>建立一个配置文件</source>
        <translation>create a configuration file</translation>
    </message>
    <message>
        <source>删除一个配置文件及其所有行</source>
        <translation>delete a configuration file and all its rows</translation>
    </message>
    <message>
        <source>把一个配置文件另存为别的名字</source>
        <translation>save a configuration file under another name</translation>
    </message>
    <message>
        <source>一个文件的信息机</source>
        <translation>the information machines of a file</translation>
    </message>
    <message>
        <source>添加或修改一台信息机</source>
        <translation>add or modify an information machine</translation>
    </message>
    <message>
        <source>删除一台信息机</source>
        <translation>delete an information machine</translation>
    </message>
    <message>
        <source>显示主机的程序版本</source>
        <translation>print the host&apos;s program version</translation>
    </message>
    <message>
        <source>初始化主机</source>
        <translation>initialise the host</translation>
    </message>
    <message>
        <source>通过传呼号为 0 的信息机校准接收机的时钟</source>
        <translation>set the receivers&apos; clock through the information machine with pager number 0</translation>
    </message>
    <message>
        <source>发送前导码</source>
        <translation>send a preamble</translation>
    </message>
    <message>
        <source>下载固件映像（最多 3000000 字节）</source>
        <translation>download a firmware image (at most 3000000 bytes)</translation>
    </message>
    <message>
        <source>向一台信息机发送一段短文字（最多 48 个 GBK 字节）</source>
        <translation>send a short text (48 GBK bytes at most) to one information machine</translation>
    </message>
    <message>
        <source>把配置文件的一张表下载到主机</source>
        <translation>download a table of a configuration file to the host</translation>
    </message>
    <message>
        <source>从主机回读一张表并显示它的行；--import 把这些行写入一个配置文件（会询问：请用 --yes）</source>
        <translation>read a table back from the host and print its rows; --import writes them into a configuration file (asks: use --yes)</translation>
    </message>
    <message>
        <source>呼叫器类型</source>
        <translation>the caller types</translation>
    </message>
    <message>
        <source>添加或更新一种呼叫器类型（KEYS 形如 1,2,4）</source>
        <translation>add or update a caller type (KEYS like 1,2,4)</translation>
    </message>
    <message>
        <source>删除一种呼叫器类型</source>
        <translation>delete a caller type</translation>
    </message>
    <message>
        <source>一个文件的呼叫器，每个键一行</source>
        <translation>the callers of a file, one row per key</translation>
    </message>
    <message>
        <source>登记呼叫器：--code 为手动方式，不加时由主机报告按下的键</source>
        <translation>register callers: --code is manual mode, without it the host reports the pressed key</translation>
    </message>
    <message>
        <source>修改一个键的一列（COLUMN：CodeNo CallNo CallName KeyName DeviceNo1..8 ZhuiHu）</source>
        <translation>change one column of a key (COLUMN: CodeNo CallNo CallName KeyName DeviceNo1..8 ZhuiHu)</translation>
    </message>
    <message>
        <source>删除一个键，或其呼叫器的 1 到 9 号键（会询问：请用 --yes）</source>
        <translation>delete a key, or keys 1 to 9 of its caller (asks: use --yes)</translation>
    </message>
    <message>
        <source>从电子表格（UTF-8 或 GBK）更新和添加呼叫器：显示每一行的处理；全部写入，或者只要有一行被拒绝就都不写</source>
        <translation>update and add callers from a spreadsheet (UTF-8 or GBK): prints what each row does; writes all rows or, if any is refused, none</translation>
    </message>
    <message>
        <source>把一个文件的呼叫器写成电子表格</source>
        <translation>write the callers of a file as a spreadsheet</translation>
    </message>
    <message>
        <source>一个文件的手持呼叫器</source>
        <translation>the handheld callers of a file</translation>
    </message>
    <message>
        <source>添加或修改一个手持呼叫器（不给 CODE 时从主机读取）</source>
        <translation>add or modify a handheld caller (no CODE: read from the host)</translation>
    </message>
    <message>
        <source>删除一个手持呼叫器</source>
        <translation>delete a handheld caller</translation>
    </message>
    <message>
        <source>下载手持呼叫器的模式</source>
        <translation>download the handheld callers&apos; modes</translation>
    </message>
    <message>
        <source>从主机回读设备参数</source>
        <translation>read the device parameters back from the host</translation>
    </message>
    <message>
        <source>写入设备参数（以记住的为准）</source>
        <translation>write the device parameters (from the remembered ones)</translation>
    </message>
    <message>
        <source>从主机回读无线频率（kHz）</source>
        <translation>read the radio frequencies (kHz) back from the host</translation>
    </message>
    <message>
        <source>写入无线频率，230000 到 930000 kHz</source>
        <translation>write the radio frequencies, 230000 to 930000 kHz</translation>
    </message>
    <message>
        <source>显示数字和字符接收机类型的波特率与极性序号</source>
        <translation>print the baud-rate and polarity indexes of the numeric and character receiver types</translation>
    </message>
    <message>
        <source>保存它们（波特率 0 = 512，1 = 1200，2 = 2400；极性 0 = +，1 = -）</source>
        <translation>store them (rate 0 = 512, 1 = 1200, 2 = 2400; polarity 0 = +, 1 = -)</translation>
    </message>
    <message>
        <source>从主机回读网络设置</source>
        <translation>read the network set-up back from the host</translation>
    </message>
    <message>
        <source>写入网络设置（以默认值为准）</source>
        <translation>write the network set-up (from the defaults)</translation>
    </message>
    <message>
        <source>从主机回读 LW3 提醒设置</source>
        <translation>read the LW3 alert settings back from the host</translation>
    </message>
    <message>
        <source>写入 LW3 提醒设置（方式：1 振动 + 2 响铃 + 4 灯光）</source>
        <translation>write the LW3 alert settings (method: 1 vibrate + 2 ring + 4 light)</translation>
    </message>
    <message>
        <source>从主机回读 LW2/LW1 提醒设置</source>
        <translation>read the LW2/LW1 alert settings back from the host</translation>
    </message>
    <message>
        <source>写入 LW2/LW1 提醒设置</source>
        <translation>write the LW2/LW1 alert settings</translation>
    </message>
    <message>
        <source>从主机回读手持呼叫器的模式</source>
        <translation>read the handheld callers&apos; modes back from the host</translation>
    </message>
    <message>
        <source>把配置文件的站点资料写成可打印的 PDF（连接了主机时含主机的版本和设置）</source>
        <translation>write the printable site sheet of a configuration file as PDF (with the host&apos;s version and settings when one is connected)</translation>
    </message>
    <message>
        <source>机型、是否接入、保存的表及其大小、最近一次拒绝</source>
        <translation>model, plugged, stored tables with their sizes, last refusal</translation>
    </message>
    <message>
        <source>排入一次按键：作为下一个 0xD4 请求的应答</source>
        <translation>queue a key press: the answer to the next 0xD4 request</translation>
    </message>
    <message>
        <source>拔出模拟主机</source>
        <translation>unplug the simulated host</translation>
    </message>
    <message>
        <source>接入模拟主机</source>
        <translation>plug the simulated host in</translation>
    </message>
    <message>
        <source>让主机在数据包之间像真实主机那样停顿（on，默认）或不停顿（off：传输立即结束）</source>
        <translation>give the host the pauses a real host needs between packets (on, the default) or none (off: transfers end at once)</translation>
    </message>
    <message>
        <source>设置一个故障（一次一个）：</source>
        <translation>arm a fault (one at a time):</translation>
    </message>
    <message>
        <source>向模拟主机写入原始报告（65 字节，报告号在前；缺少的字节为 0），并显示它的应答或拒绝</source>
        <translation>write raw reports (65 bytes, report id first; missing bytes are 0) to the simulated host and print what it answers or refuses</translation>
    </message>
    <message>
        <source>主机报告的版本文字</source>
        <translation>the version text the host reports</translation>
    </message>
    <message>
        <source>用法：pxctl %1</source>
        <translation>Usage: pxctl %1</translation>
    </message>
</context>
<context>
    <name>PxctlSettings</name>
    <message>
        <source>读取机器参数失败！</source>
        <translation>Failed to read the machine parameters!</translation>
    </message>
    <message>
        <source>记住的参数超出范围：%1</source>
        <translation>the remembered parameters are out of range: %1</translation>
    </message>
    <message>
        <source>读取频率参数失败！</source>
        <translation>Failed to read the frequencies!</translation>
    </message>
    <message>
        <source>记住的频率超出范围：%1</source>
        <translation>the remembered frequencies are out of range: %1</translation>
    </message>
    <message>
        <source>读取LW3参数失败！</source>
        <translation>Failed to read the LW3 settings!</translation>
    </message>
    <message>
        <source>记住的 LW3 设置超出范围：%1</source>
        <translation>the remembered LW3 settings are out of range: %1</translation>
    </message>
    <message>
        <source>读取LW2/1参数失败！</source>
        <translation>Failed to read the LW2/1 settings!</translation>
    </message>
    <message>
        <source>记住的 LW2/LW1 设置超出范围：%1</source>
        <translation>the remembered LW2/LW1 settings are out of range: %1</translation>
    </message>
    <message>
        <source>读取网络参数失败！</source>
        <translation>Failed to read the network settings!</translation>
    </message>
</context>
<context>
    <name>PxctlSim</name>
    <message>
        <source>“sim”命令需要 --host sim:DIR</source>
        <translation>&apos;sim&apos; commands need --host sim:DIR</translation>
    </message>
    <message>
        <source>机型</source>
        <translation>model</translation>
    </message>
    <message>
        <source>接入</source>
        <translation>plugged</translation>
    </message>
    <message>
        <source>是</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>no</translation>
    </message>
    <message>
        <source>节奏</source>
        <translation>paced</translation>
    </message>
    <message>
        <source>与真实主机相同</source>
        <translation>as a real host</translation>
    </message>
    <message>
        <source>否，立即应答</source>
        <translation>no, answers at once</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>version</translation>
    </message>
    <message>
        <source>故障</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>presses</translation>
    </message>
    <message numerus="yes">
        <source>排队 %n 个</source>
        <translation>
            <numerusform>%n queued</numerusform>
            <numerusform>%n queued</numerusform>
        </translation>
    </message>
    <message>
        <source>信息</source>
        <translation>messages</translation>
    </message>
    <message numerus="yes">
        <source>收到 %n 条</source>
        <translation>
            <numerusform>%n received</numerusform>
            <numerusform>%n received</numerusform>
        </translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>没有</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>表</source>
        <translation>tables</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message numerus="yes">
        <source>%n 字节</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>“sim press”带一个十六进制的特征码</source>
        <translation>&apos;sim press&apos; takes one code in hexadecimal</translation>
    </message>
    <message>
        <source>“sim pace”带 on 或 off</source>
        <translation>&apos;sim pace&apos; takes on or off</translation>
    </message>
    <message>
        <source>“sim fault”带一个故障</source>
        <translation>&apos;sim fault&apos; takes one fault</translation>
    </message>
    <message>
        <source>未知的故障“%1”（%2）</source>
        <translation>unknown fault &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>“sim version”带一段文字</source>
        <translation>&apos;sim version&apos; takes one text</translation>
    </message>
    <message>
        <source>用法：pxctl sim send HEX...（每个是一份最多 65 字节的报告，报告号在前）</source>
        <translation>usage: pxctl sim send HEX... (each a report of at most 65 bytes, report id first)</translation>
    </message>
    <message>
        <source>“%1”不是报告：须是 1 到 65 个字节，每个字节两位十六进制数字（65 个字节中其余的为 0）</source>
        <translation>&apos;%1&apos; is not a report: 1 to 65 bytes as hexadecimal digits in pairs (the rest of the 65 is 0)</translation>
    </message>
    <message>
        <source>失败：模拟主机已拔出</source>
        <translation>Failed: the simulated host is unplugged</translation>
    </message>
    <message>
        <source>失败：写入没有到达主机</source>
        <translation>Failed: the write did not reach the host</translation>
    </message>
    <message>
        <source>拒绝：%1</source>
        <translation>Refused: %1</translation>
    </message>
</context>
</TS>
