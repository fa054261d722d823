<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>App</name>
    <message>
        <source>模拟主机：%1</source>
        <translation>Simulated host: %1</translation>
    </message>
</context>
<context>
    <name>AppOptions</name>
    <message>
        <source>用法：px-system %1

%2

  --data-dir DIR    数据库、记录文件和设置所在的文件夹
  --host hid        经 USB 连接的主机（默认）
  --host sim:DIR    模拟主机，其状态保存在 DIR 中
  --model px|qx     本次运行新建的模拟主机的型号
  --version         显示版本号后退出
  -h, --help        显示这些选项后退出</source>
        <translation>Usage: px-system %1

%2

  --data-dir DIR    the folder of the database, record files and settings
  --host hid        the host over USB (the default)
  --host sim:DIR    a simulated host whose state lives in DIR
  --model px|qx     the model of a simulated host made by this run
  --version         show the version and leave
  -h, --help        show these options and leave</translation>
    </message>
    <message>
        <source>无线呼叫系统主机的设置工具</source>
        <translation>Configuration tool for the host of a wireless calling system</translation>
    </message>
    <message>
        <source>（参见 px-system --help）</source>
        <translation>(see px-system --help)</translation>
    </message>
    <message>
        <source>%1 不带值</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>多余的参数 %1：本程序不打开文件</source>
        <translation>unexpected argument %1: this program opens no file</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>ZR4870PX设置系统</source>
        <translation>ZR4870PX Setup</translation>
    </message>
    <message>
        <source>ZR4870PX设置系统----------[已连接设备]</source>
        <translation>ZR4870PX Setup----------[Device connected]</translation>
    </message>
    <message>
        <source>ZR4870PX设置系统----------[未连接设备]</source>
        <translation>ZR4870PX Setup----------[No device connected]</translation>
    </message>
    <message>
        <source>PX_SystemDlg----------[未连接设备]</source>
        <translation>PX_SystemDlg----------[No device connected]</translation>
    </message>
    <message>
        <source>正在与主机通信，退出将取消当前的传输。确定要退出吗？</source>
        <translation>Talking to the host: quitting cancels the current transfer. Quit anyway?</translation>
    </message>
    <message>
        <source>信息机登记</source>
        <translation>Information machines</translation>
    </message>
    <message>
        <source>传呼号</source>
        <translation>Pager</translation>
    </message>
    <message>
        <source>地址码</source>
        <translation>Addr.</translation>
    </message>
    <message>
        <source>地址码自加一</source>
        <translation>Address +1</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>添加&amp;&amp;修改</source>
        <translation>Add/Edit</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>手持呼叫器登记</source>
        <translation>Handheld callers</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>特征码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>自动添加特征码</source>
        <translation>Make up code</translation>
    </message>
    <message>
        <source>手动发送数据</source>
        <translation>Send manually</translation>
    </message>
    <message>
        <source>信息机编号:</source>
        <translation>Machine No.:</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>呼叫信息:</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>呼叫器登记</source>
        <translation>Callers</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Man.</translation>
    </message>
    <message>
        <source>自加一</source>
        <translation>+1</translation>
    </message>
    <message>
        <source>呼叫器类型</source>
        <translation>Caller type</translation>
    </message>
    <message>
        <source>手动录次数选择</source>
        <translation>Manual runs</translation>
    </message>
    <message>
        <source>到</source>
        <translation>to</translation>
    </message>
    <message>
        <source>自动登记呼叫器</source>
        <translation>Auto register</translation>
    </message>
    <message>
        <source>呼叫器编号:</source>
        <translation>Caller No.:</translation>
    </message>
    <message>
        <source>呼叫器名称:</source>
        <translation>Caller name:</translation>
    </message>
    <message>
        <source>数据监控</source>
        <translation>Data monitor</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>导出为JSON...</source>
        <translation>Export as JSON...</translation>
    </message>
    <message>
        <source>从JSON导入...</source>
        <translation>Import from JSON...</translation>
    </message>
    <message>
        <source>与主机核对...</source>
        <translation>Verify with host...</translation>
    </message>
    <message>
        <source>从表格导入呼叫器...</source>
        <translation>Import callers from sheet...</translation>
    </message>
    <message>
        <source>导出呼叫器到表格...</source>
        <translation>Export callers to sheet...</translation>
    </message>
    <message>
        <source>打印站点资料...</source>
        <translation>Print site sheet...</translation>
    </message>
    <message>
        <source>导入旧版数据库...</source>
        <translation>Import classic database...</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>初始化主机</source>
        <translation>Initialise host</translation>
    </message>
    <message>
        <source>设备参数</source>
        <translation>Device parameters</translation>
    </message>
    <message>
        <source>程序升级</source>
        <translation>Firmware upgrade</translation>
    </message>
    <message>
        <source>呼叫器类型登记</source>
        <translation>Caller types</translation>
    </message>
    <message>
        <source>信息机校时</source>
        <translation>Set machines&apos; clocks</translation>
    </message>
    <message>
        <source>网络参数</source>
        <translation>Network parameters</translation>
    </message>
    <message>
        <source>前导设置</source>
        <translation>Preamble</translation>
    </message>
    <message>
        <source>程序版本号</source>
        <translation>Program version</translation>
    </message>
    <message>
        <source>信息机参数</source>
        <translation>Information machines</translation>
    </message>
    <message>
        <source>呼叫器参数</source>
        <translation>Callers</translation>
    </message>
    <message>
        <source>手持呼叫器参数</source>
        <translation>Handheld callers</translation>
    </message>
    <message>
        <source>手持呼叫器设置信息</source>
        <translation>Handheld caller settings</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>回读数据</source>
        <translation>Read back</translation>
    </message>
    <message>
        <source>下载数据</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>删除选中行</source>
        <translation>Delete selected row</translation>
    </message>
    <message>
        <source>删除相同特征码</source>
        <translation>Delete rows of this code</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>信息机编号</source>
        <translation>Machine No.</translation>
    </message>
    <message>
        <source>信息机地址</source>
        <translation>Machine address</translation>
    </message>
    <message>
        <source>信息类型</source>
        <translation>Message type</translation>
    </message>
    <message>
        <source>极性</source>
        <translation>Polarity</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>手动录次数从</source>
        <translation>Manual runs from</translation>
    </message>
    <message>
        <source>手动录次数到</source>
        <translation>Manual runs to</translation>
    </message>
    <message>
        <source>手动登记</source>
        <translation>Manual registration</translation>
    </message>
</context>
<context>
    <name>px::CallerPanel</name>
    <message>
        <source>呼叫器登记</source>
        <translation>Callers</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>手动登记呼叫器</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>自动登记呼叫器</source>
        <translation>Auto register</translation>
    </message>
</context>
<context>
    <name>px::CallerTypesDialog</name>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>呼叫器类型表</source>
        <translation>Caller types</translation>
    </message>
    <message>
        <source>呼叫器类型名称</source>
        <translation>Caller type name</translation>
    </message>
    <message>
        <source>键值个数</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>键值类型</source>
        <translation>Key values</translation>
    </message>
    <message>
        <source>呼叫器类型:</source>
        <translation>Caller type:</translation>
    </message>
    <message>
        <source>键值选择:</source>
        <translation>Key values:</translation>
    </message>
    <message>
        <source>键值%1</source>
        <translation>Key %1</translation>
    </message>
    <message>
        <source>键值个数:</source>
        <translation>Keys:</translation>
    </message>
    <message>
        <source>呼叫器类型</source>
        <translation>Caller type</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>px::ClassicImportDialog</name>
    <message>
        <source>“%1”</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>改名为%1导入</source>
        <translation>Import as %1</translation>
    </message>
    <message>
        <source>不导入（未勾选）</source>
        <translation>Not imported (not ticked)</translation>
    </message>
    <message>
        <source>跳过：本机已有同名文件</source>
        <translation>Skipped: a file of this name exists here</translation>
    </message>
    <message>
        <source>不能导入：旧版数据库中有两个同名文件</source>
        <translation>Cannot import: the classic database has two files of this name</translation>
    </message>
    <message>
        <source>不能导入：文件名或型号无法读取</source>
        <translation>Cannot import: the file name or model cannot be read</translation>
    </message>
    <message>
        <source>不能导入：文件名不可用</source>
        <translation>Cannot import: the file name cannot be used</translation>
    </message>
    <message>
        <source>不能导入：型号 %1 既不是PX也不是QX</source>
        <translation>Cannot import: model %1 is neither PX nor QX</translation>
    </message>
    <message>
        <source>%1表</source>
        <translation>The %1 table</translation>
    </message>
    <message>
        <source>呼叫器类型</source>
        <translation>Caller types</translation>
    </message>
    <message>
        <source>信息内容</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>接收机类型</source>
        <translation>Receiver types</translation>
    </message>
    <message>
        <source>、</source>
        <translation>; </translation>
    </message>
    <message>
        <source>%1：不导入，保留本机的。</source>
        <translation>%1: not imported, the ones here are kept.</translation>
    </message>
    <message>
        <source>不属于任何配置文件的登记，不导入：%1。</source>
        <translation>Registrations of no configuration file, not imported: %1.</translation>
    </message>
    <message>
        <source>Jet 3（Access 97），文字按代码页 %1 读取</source>
        <translation>Jet 3 (Access 97), text read in code page %1</translation>
    </message>
    <message>
        <source>Jet 4（Access 2000-2003）</source>
        <translation>Jet 4 (Access 2000-2003)</translation>
    </message>
    <message>
        <source>导入旧版数据库</source>
        <translation>Import classic database</translation>
    </message>
    <message>
        <source>配置文件</source>
        <translation>Configuration file</translation>
    </message>
    <message>
        <source>型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>导入结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>本机已有同名文件时</source>
        <translation>When a file of the same name exists here</translation>
    </message>
    <message>
        <source>跳过，保留本机的文件</source>
        <translation>Skip, keep the file here</translation>
    </message>
    <message>
        <source>改名导入（名称后加 (2)、(3)…）</source>
        <translation>Import renamed (name followed by (2), (3)...)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>（无法读取）</source>
        <translation>(cannot be read)</translation>
    </message>
    <message>
        <source>（无名称）</source>
        <translation>(no name)</translation>
    </message>
    <message numerus="yes">
        <source>导入 %n 个文件</source>
        <translation>
            <numerusform>Import %n file</numerusform>
            <numerusform>Import %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>无法导入：%1</source>
        <translation>Cannot import: %1</translation>
    </message>
    <message numerus="yes">
        <source>旧版数据库：%1
%2，共 %n 个配置文件。勾选要导入的文件；不能导入的文件下列出原因。</source>
        <translation>
            <numerusform>Classic database: %1
%2, %n configuration file. Tick the files to import; a file that cannot be imported shows why below it.</numerusform>
            <numerusform>Classic database: %1
%2, %n configuration files. Tick the files to import; a file that cannot be imported shows why below it.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>不能导入：%n 行有问题</source>
        <translation>
            <numerusform>Cannot import: %n row has problems</numerusform>
            <numerusform>Cannot import: %n rows have problems</numerusform>
        </translation>
    </message>
    <message>
        <source>%1表 第%2行（%3 %4）</source>
        <translation>Row %2 of the %1 table (%3 %4)</translation>
    </message>
    <message>
        <source>%1表 第%2行</source>
        <translation>Row %2 of the %1 table</translation>
    </message>
    <message>
        <source>%1表（%2 %3）</source>
        <translation>The %1 table (%2 %3)</translation>
    </message>
    <message>
        <source>%1无法读取</source>
        <translation>%1 cannot be read</translation>
    </message>
    <message>
        <source>%1%2不符合规则</source>
        <translation>%1 %2 breaks the rules</translation>
    </message>
    <message>
        <source>%1重复</source>
        <translation>%1 repeated</translation>
    </message>
    <message numerus="yes">
        <source>共 %n 行，%1</source>
        <translation>
            <numerusform>%n row, %1</numerusform>
            <numerusform>%n rows, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1表 %n 行</source>
        <translation>
            <numerusform>%1 table, %n row</numerusform>
            <numerusform>%1 table, %n rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1表 %n 行（文件名%2）</source>
        <translation>
            <numerusform>%1 table, %n row (file name %2)</numerusform>
            <numerusform>%1 table, %n rows (file name %2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1表 %n 行（文件名无法读取）</source>
        <translation>
            <numerusform>%1 table, %n row (file name cannot be read)</numerusform>
            <numerusform>%1 table, %n rows (file name cannot be read)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>px::ConfigFileDialog</name>
    <message>
        <source>新建文件</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>删除文件</source>
        <translation>Delete files</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>另存为文件</source>
        <translation>Save file as</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>选择覆盖文件名或新建</source>
        <translation>Choose a file to overwrite or a new name</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>PX主机</source>
        <translation>PX host</translation>
    </message>
    <message>
        <source>QX主机</source>
        <translation>QX host</translation>
    </message>
    <message>
        <source>文件名:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>已存在文件</source>
        <translation>Existing files</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
</context>
<context>
    <name>px::DemoHostMenu</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>模拟主机</source>
        <translation>Simulated host</translation>
    </message>
    <message>
        <source>演示模式：模拟主机的按键、插拔、故障和通信记录</source>
        <translation>Demonstration: the simulated host&apos;s key presses, plugging, faults and traffic log</translation>
    </message>
    <message>
        <source>按键...</source>
        <translation>Press a key...</translation>
    </message>
    <message>
        <source>拔出</source>
        <translation>Unplug</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Plug in</translation>
    </message>
    <message>
        <source>故障...</source>
        <translation>Fault...</translation>
    </message>
    <message>
        <source>查看记录</source>
        <translation>Show log</translation>
    </message>
    <message>
        <source>模拟主机：%1</source>
        <translation>Simulated host: %1</translation>
    </message>
    <message>
        <source>模拟主机的文件夹无法使用：
%1</source>
        <translation>The simulated host&apos;s folder cannot be used:
%1</translation>
    </message>
    <message>
        <source>模拟按键</source>
        <translation>Simulated key press</translation>
    </message>
    <message>
        <source>如 123451</source>
        <translation>e.g. 123451</translation>
    </message>
    <message>
        <source>特征码(十六进制)</source>
        <translation>Code (hexadecimal)</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>55 呼叫器按键</source>
        <translation>55 caller key</translation>
    </message>
    <message>
        <source>66 手持呼叫器</source>
        <translation>66 handheld caller</translation>
    </message>
    <message>
        <source>5A 其他</source>
        <translation>5A other</translation>
    </message>
    <message>
        <source>没有按键：%1</source>
        <translation>No key pressed: %1</translation>
    </message>
    <message>
        <source>已按下 %1，等待主机被询问</source>
        <translation>Pressed %1, waiting for the host to be asked</translation>
    </message>
    <message>
        <source>已拔出</source>
        <translation>unplugged</translation>
    </message>
    <message>
        <source>已插入</source>
        <translation>plugged in</translation>
    </message>
    <message>
        <source>模拟故障</source>
        <translation>Simulated fault</translation>
    </message>
    <message>
        <source>故障</source>
        <translation>Fault</translation>
    </message>
    <message>
        <source>K、N、L 换成数字，如 unplug-at:3</source>
        <translation>K, N, L stand for numbers, e.g. unplug-at:3</translation>
    </message>
    <message>
        <source>没有这种故障：%1
（K、N、L 换成数字，如 unplug-at:3）</source>
        <translation>No such fault: %1
(K, N, L stand for numbers, e.g. unplug-at:3)</translation>
    </message>
    <message>
        <source>已清除故障</source>
        <translation>fault cleared</translation>
    </message>
    <message>
        <source>已设置故障 %1</source>
        <translation>fault %1 set</translation>
    </message>
    <message>
        <source>无法读取通信记录：
%1</source>
        <translation>Cannot read the traffic log:
%1</translation>
    </message>
    <message>
        <source>通信记录: %1</source>
        <translation>Traffic log: %1</translation>
    </message>
    <message>
        <source>还没有通信记录。</source>
        <translation>No traffic yet.</translation>
    </message>
</context>
<context>
    <name>px::DeviceParamsDialog</name>
    <message>
        <source>设备参数</source>
        <translation>Device parameters</translation>
    </message>
    <message>
        <source>房间号开关</source>
        <translation>Room numbers</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>On</translation>
    </message>
    <message>
        <source>监控功能</source>
        <translation>Monitoring</translation>
    </message>
    <message>
        <source>监控接收机编号</source>
        <translation>Monitoring receiver No.</translation>
    </message>
    <message>
        <source>追呼设置</source>
        <translation>Repeat calls</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <source>信息机追呼间隔</source>
        <translation>Machine repeat interval</translation>
    </message>
    <message>
        <source>信息机追呼次数</source>
        <translation>Machine repeat count</translation>
    </message>
    <message>
        <source>中级主管追呼间隔</source>
        <translation>Supervisor repeat interval</translation>
    </message>
    <message>
        <source>中级主管追呼次数</source>
        <translation>Supervisor repeat count</translation>
    </message>
    <message>
        <source>发射模式</source>
        <translation>Transmit mode</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>回读</source>
        <translation>Read back</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>频率设置</source>
        <translation>Frequencies</translation>
    </message>
    <message>
        <source>发射频率</source>
        <translation>Transmit frequency</translation>
    </message>
    <message>
        <source>接收频率</source>
        <translation>Receive frequency</translation>
    </message>
    <message>
        <source>信息机类型</source>
        <translation>Information machine types</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>Numeric</translation>
    </message>
    <message>
        <source>数字信息机的波特率</source>
        <translation>Numeric machines&apos; baud rate</translation>
    </message>
    <message>
        <source>数字信息机的极性</source>
        <translation>Numeric machines&apos; polarity</translation>
    </message>
    <message>
        <source>字符</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>字符信息机的波特率</source>
        <translation>Text machines&apos; baud rate</translation>
    </message>
    <message>
        <source>字符信息机的极性</source>
        <translation>Text machines&apos; polarity</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>px::FileCommands</name>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>编码：%1</source>
        <translation>Encoding: %1</translation>
    </message>
    <message>
        <source>忽略的列：%1</source>
        <translation>Ignored column: %1</translation>
    </message>
    <message>
        <source>新增 %1 行，修改 %2 行，不变 %3 行，拒绝 %4 行</source>
        <translation>Rows: %1 new, %2 changed, %3 unchanged, %4 refused</translation>
    </message>
    <message>
        <source>新增</source>
        <translation>new</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>不变</source>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>第%1行  %2  %3</source>
        <translation>Line %1  %2  %3</translation>
    </message>
    <message>
        <source>文件 %1 已删除，当前没有打开的文件</source>
        <translation>File %1 was deleted; no file is open now</translation>
    </message>
    <message>
        <source>无法导出 %1：
%2</source>
        <translation>Cannot export %1:
%2</translation>
    </message>
    <message>
        <source>无法写入文件 %1</source>
        <translation>Cannot write file %1</translation>
    </message>
    <message>
        <source>已导出 %1 到 %2</source>
        <translation>Exported %1 to %2</translation>
    </message>
    <message>
        <source>无法读取文件 %1：
%2</source>
        <translation>Cannot read file %1:
%2</translation>
    </message>
    <message>
        <source>%1，确定要覆盖吗？</source>
        <translation>%1. Overwrite it?</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>已导入配置文件 %1</source>
        <translation>Imported configuration file %1</translation>
    </message>
    <message>
        <source>文件内容有误，没有导入任何数据：
%1</source>
        <translation>The file&apos;s content is wrong; nothing was imported:
%1</translation>
    </message>
    <message>
        <source>导入失败，没有导入任何数据：
%1</source>
        <translation>Import failed; nothing was imported:
%1</translation>
    </message>
    <message>
        <source>主机中的数据与文件 %1 一致。</source>
        <translation>The host holds what file %1 holds.</translation>
    </message>
    <message>
        <source>%1: 文件 &quot;%2&quot;, 主机 &quot;%3&quot;</source>
        <translation>%1: file &quot;%2&quot;, host &quot;%3&quot;</translation>
    </message>
    <message>
        <source>与主机核对: %1</source>
        <translation>Verify with host: %1</translation>
    </message>
    <message>
        <source>无法导入呼叫器表格，没有写入任何数据：
%1</source>
        <translation>Cannot import the caller sheet; nothing was written:
%1</translation>
    </message>
    <message>
        <source>从表格导入呼叫器: %1</source>
        <translation>Import callers from sheet: %1</translation>
    </message>
    <message>
        <source>有行被拒绝，没有写入任何数据。请修改表格后再导入。</source>
        <translation>Some rows were refused; nothing was written. Correct the sheet and import it again.</translation>
    </message>
    <message>
        <source>导入失败，没有写入任何数据：
%1</source>
        <translation>Import failed; nothing was written:
%1</translation>
    </message>
    <message numerus="yes">
        <source>已导入 %n 条呼叫器记录到文件 %1（新增 %2，修改 %3，未变 %4）</source>
        <translation>
            <numerusform>Imported %n caller record into file %1 (%2 new, %3 changed, %4 unchanged)</numerusform>
            <numerusform>Imported %n caller records into file %1 (%2 new, %3 changed, %4 unchanged)</numerusform>
        </translation>
    </message>
    <message>
        <source>无法导出呼叫器表格：
%1</source>
        <translation>Cannot export the caller sheet:
%1</translation>
    </message>
    <message>
        <source>已导出呼叫器到 %1</source>
        <translation>Exported the callers to %1</translation>
    </message>
    <message>
        <source>无法导入旧版数据库，没有写入任何数据：
%1</source>
        <translation>Cannot import the classic database; nothing was written:
%1</translation>
    </message>
    <message numerus="yes">
        <source>已从旧版数据库导入 %n 个配置文件：%1</source>
        <translation>
            <numerusform>Imported %n configuration file from the classic database: %1</numerusform>
            <numerusform>Imported %n configuration files from the classic database: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>px::HandheldPanel</name>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>地址码</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remark</translation>
    </message>
</context>
<context>
    <name>px::HandheldSettingsDialog</name>
    <message>
        <source>催菜模式</source>
        <translation>Hurry-up mode</translation>
    </message>
    <message>
        <source>开启催菜模式</source>
        <translation>Hurry-up mode on</translation>
    </message>
    <message>
        <source>调度模式</source>
        <translation>Dispatch mode</translation>
    </message>
    <message>
        <source>开启调度模式</source>
        <translation>Dispatch mode on</translation>
    </message>
    <message>
        <source>开启数字转中文</source>
        <translation>Numbers as Chinese words</translation>
    </message>
    <message>
        <source>信息前缀</source>
        <translation>Message prefix</translation>
    </message>
    <message>
        <source>信息后缀</source>
        <translation>Message suffix</translation>
    </message>
    <message>
        <source>手持呼叫器设置信息</source>
        <translation>Handheld caller settings</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>已回读手持呼叫器设置</source>
        <translation>Read back the handheld caller settings</translation>
    </message>
</context>
<context>
    <name>px::InfoMachinePanel</name>
    <message>
        <source>传呼号</source>
        <translation>Pager No.</translation>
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
        <source>数字</source>
        <translation>Numeric</translation>
    </message>
    <message>
        <source>字符</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>px::MainWindow</name>
    <message>
        <source> 版本号: V%1</source>
        <translation> Version: V%1</translation>
    </message>
    <message numerus="yes">
        <source>已回读 %n 条%1记录</source>
        <translation>
            <numerusform>Read back %n record of %1</numerusform>
            <numerusform>Read back %n records of %1</numerusform>
        </translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message numerus="yes">
        <source>已导入 %n 条%1记录到文件 %2</source>
        <translation>
            <numerusform>Imported %n record of %1 into file %2</numerusform>
            <numerusform>Imported %n records of %1 into file %2</numerusform>
        </translation>
    </message>
    <message>
        <source>当前连接的是PX主机，打开的文件是QX主机文件！</source>
        <translation>The host connected is a PX host, but the file open is a QX host&apos;s file!</translation>
    </message>
    <message>
        <source>当前连接的是QX主机，打开的文件是PX主机文件！</source>
        <translation>The host connected is a QX host, but the file open is a PX host&apos;s file!</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>模拟主机</source>
        <translation>Simulated host</translation>
    </message>
</context>
<context>
    <name>px::MessagePanel</name>
    <message>
        <source>字符</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>Numeric</translation>
    </message>
    <message>
        <source>信息机地址:</source>
        <translation>Machine address:</translation>
    </message>
    <message>
        <source>信息机编号:</source>
        <translation>Machine No.:</translation>
    </message>
</context>
<context>
    <name>px::NetworkParamsDialog</name>
    <message>
        <source>基站设置</source>
        <translation>Base station settings</translation>
    </message>
    <message>
        <source>不使用网络功能</source>
        <translation>No network</translation>
    </message>
    <message>
        <source>开启网络功能</source>
        <translation>Network on</translation>
    </message>
    <message>
        <source>网络主机</source>
        <translation>Network host</translation>
    </message>
    <message>
        <source>网络从机</source>
        <translation>Network slave</translation>
    </message>
    <message>
        <source>随机生成MAC地址</source>
        <translation>Random MAC address</translation>
    </message>
    <message>
        <source>PX主机网络参数</source>
        <translation>PX host network parameters</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>断网重连时间</source>
        <translation>Reconnect after</translation>
    </message>
    <message>
        <source>数据有效期</source>
        <translation>Data valid for</translation>
    </message>
    <message>
        <source>网络主机参数</source>
        <translation>Network host parameters</translation>
    </message>
    <message>
        <source>设定网络参数</source>
        <translation>Write network parameters</translation>
    </message>
    <message>
        <source>回读网络参数</source>
        <translation>Read back network parameters</translation>
    </message>
</context>
<context>
    <name>px::ReadBackBrowser</name>
    <message>
        <source>写入到数据库</source>
        <translation>Write to database</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>px::ReceiverAlertsDialog</name>
    <message>
        <source>提示间隔</source>
        <translation>Alert interval</translation>
    </message>
    <message>
        <source>震动提示次数</source>
        <translation>Vibrations</translation>
    </message>
    <message>
        <source>铃音提示次数</source>
        <translation>Rings</translation>
    </message>
    <message>
        <source>彩灯提示次数</source>
        <translation>Light flashes</translation>
    </message>
    <message>
        <source>震动提示</source>
        <translation>Vibrate</translation>
    </message>
    <message>
        <source>铃音提示</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>彩灯提示</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>提示次数</source>
        <translation>Alerts</translation>
    </message>
    <message>
        <source>彩铃提示</source>
        <translation>Ring tone</translation>
    </message>
    <message>
        <source>LW1/2/3设置</source>
        <translation>LW1/2/3 settings</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>px::ReportDialog</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>px::SettingsWidgets</name>
    <message>
        <source>输入的值</source>
        <translation>The value entered</translation>
    </message>
    <message>
        <source>%1的%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1不正确，请输入正确的IP地址！</source>
        <translation>%1 is wrong: enter a valid IP address!</translation>
    </message>
</context>
<context>
    <name>px::SiteSheetPdf</name>
    <message>
        <source>站点资料 %1</source>
        <translation>Site sheet %1</translation>
    </message>
</context>
<context>
    <name>px::SiteSheetPreview</name>
    <message>
        <source>站点资料 - %1</source>
        <translation>Site sheet - %1</translation>
    </message>
    <message>
        <source>打印...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>保存为PDF...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>站点资料</source>
        <translation>Site sheet</translation>
    </message>
    <message>
        <source>已保存站点资料到 %1</source>
        <translation>Saved the site sheet to %1</translation>
    </message>
    <message>
        <source>无法保存站点资料：%1</source>
        <translation>Cannot save the site sheet: %1</translation>
    </message>
</context>
<context>
    <name>px::TransferProgressDialog</name>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Resume</translation>
    </message>
</context>
</TS>
