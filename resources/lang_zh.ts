<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>LinkFailure</name>
    <message>
        <source>No answer from the probe</source>
        <translation>探头无应答</translation>
    </message>
    <message>
        <source>Please click the read button first</source>
        <translation>请先点击“读取”按钮</translation>
    </message>
    <message>
        <source>The serial port is not open, please set!</source>
        <translation>串口未打开，请设置！</translation>
    </message>
    <message>
        <source>The request could not be made; nothing was sent</source>
        <translation>无法生成请求；未发送任何数据</translation>
    </message>
    <message>
        <source>The probe refused the request (exception %1: %2)</source>
        <translation>探头拒绝了请求（异常 %1：%2）</translation>
    </message>
    <message>
        <source>No answer: the probe may have taken the value</source>
        <translation>无应答：探头可能已接收该值</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Serial port problem</source>
        <translation>串口问题</translation>
    </message>
    <message>
        <source>The serial port is not open, please set!</source>
        <translation>串口未打开，请设置！</translation>
    </message>
</context>
<context>
    <name>Operation</name>
    <message>
        <source>read the pH calibration as found (0x002C, 10 registers)</source>
        <translation>读取 pH 标定原值（0x002C，10 个寄存器）</translation>
    </message>
    <message>
        <source>read the ORP offset as found (0x0032)</source>
        <translation>读取 ORP 偏移原值（0x0032）</translation>
    </message>
    <message>
        <source>read the dissolved-oxygen calibration as found (0x0051, 3 registers)</source>
        <translation>读取溶解氧标定原值（0x0051，3 个寄存器）</translation>
    </message>
    <message>
        <source>read the turbidity calibration as found (0x003B, 13 registers)</source>
        <translation>读取浊度标定原值（0x003B，13 个寄存器）</translation>
    </message>
    <message>
        <source>read the address and baud rate (0x0063)</source>
        <translation>读取从机地址和波特率（0x0063）</translation>
    </message>
    <message>
        <source>write the module&apos;s address and baud rate (0x0063)</source>
        <translation>写入模块的从机地址和波特率（0x0063）</translation>
    </message>
    <message>
        <source>write the sensor&apos;s address and baud rate (0x0063)</source>
        <translation>写入传感器的从机地址和波特率（0x0063）</translation>
    </message>
    <message>
        <source>read the measuring mode (0x0048)</source>
        <translation>读取测量模式（0x0048）</translation>
    </message>
    <message>
        <source>write the measuring mode (0x0048)</source>
        <translation>写入测量模式（0x0048）</translation>
    </message>
    <message>
        <source>read back the measuring mode (0x0048)</source>
        <translation>回读测量模式（0x0048）</translation>
    </message>
    <message>
        <source>read the live values (0x0002, 24 registers)</source>
        <translation>读取实时值（0x0002，24 个寄存器）</translation>
    </message>
    <message>
        <source>read the conductivity parameters (0x0027)</source>
        <translation>读取电导率参数（0x0027）</translation>
    </message>
    <message>
        <source>write the conductivity parameters (0x0027)</source>
        <translation>写入电导率参数（0x0027）</translation>
    </message>
    <message>
        <source>read back the conductivity parameters (0x0027)</source>
        <translation>回读电导率参数（0x0027）</translation>
    </message>
    <message>
        <source>read the dissolved-oxygen parameters (0x005E)</source>
        <translation>读取溶解氧参数（0x005E）</translation>
    </message>
    <message>
        <source>write the dissolved-oxygen parameters (0x005E)</source>
        <translation>写入溶解氧参数（0x005E）</translation>
    </message>
    <message>
        <source>read back the dissolved-oxygen parameters (0x005E)</source>
        <translation>回读溶解氧参数（0x005E）</translation>
    </message>
    <message>
        <source>write the second dissolved-oxygen parameters</source>
        <translation>写入第二组溶解氧参数</translation>
    </message>
    <message>
        <source>read back the dissolved-oxygen parameters (0x0060)</source>
        <translation>回读溶解氧参数（0x0060）</translation>
    </message>
    <message>
        <source>read the electrode coefficients (0x0057)</source>
        <translation>读取电极系数（0x0057）</translation>
    </message>
    <message>
        <source>write the electrode coefficients (0x0057)</source>
        <translation>写入电极系数（0x0057）</translation>
    </message>
    <message>
        <source>read back the electrode coefficients (0x0057)</source>
        <translation>回读电极系数（0x0057）</translation>
    </message>
    <message>
        <source>read the turbidity parameters (0x0049)</source>
        <translation>读取浊度参数（0x0049）</translation>
    </message>
    <message>
        <source>write the turbidity parameters (0x0049)</source>
        <translation>写入浊度参数（0x0049）</translation>
    </message>
    <message>
        <source>read back the turbidity parameters (0x0049)</source>
        <translation>回读浊度参数（0x0049）</translation>
    </message>
    <message>
        <source>write the turbidity offset</source>
        <translation>写入浊度偏移量</translation>
    </message>
    <message>
        <source>read back the turbidity offset (0x004E)</source>
        <translation>回读浊度偏移量（0x004E）</translation>
    </message>
    <message>
        <source>reset the turbidity parameters (0x0050)</source>
        <translation>复位浊度参数（0x0050）</translation>
    </message>
    <message>
        <source>start the wiper (0x004A)</source>
        <translation>启动雨刷（0x004A）</translation>
    </message>
    <message>
        <source>read the wiper state (0x004C)</source>
        <translation>读取雨刷状态（0x004C）</translation>
    </message>
    <message>
        <source>read the pH calibration temperature (0x0035)</source>
        <translation>读取 pH 标定温度（0x0035）</translation>
    </message>
    <message>
        <source>read pH millivolts (0x000B)</source>
        <translation>读取 pH mV 值（0x000B）</translation>
    </message>
    <message>
        <source>write the alkaline buffer choice (0x0033)</source>
        <translation>写入所选碱性缓冲液（0x0033）</translation>
    </message>
    <message>
        <source>write the alkaline point&apos;s millivolts (0x002C)</source>
        <translation>写入碱性标定点的 mV 值（0x002C）</translation>
    </message>
    <message>
        <source>read back the alkaline point (0x002C)</source>
        <translation>回读碱性标定点（0x002C）</translation>
    </message>
    <message>
        <source>write the neutral buffer choice (0x0033)</source>
        <translation>写入所选中性缓冲液（0x0033）</translation>
    </message>
    <message>
        <source>write the neutral point&apos;s millivolts (0x002E)</source>
        <translation>写入中性标定点的 mV 值（0x002E）</translation>
    </message>
    <message>
        <source>read back the neutral point (0x002E)</source>
        <translation>回读中性标定点（0x002E）</translation>
    </message>
    <message>
        <source>write the acid buffer choice (0x0034)</source>
        <translation>写入所选酸性缓冲液（0x0034）</translation>
    </message>
    <message>
        <source>write the acid point&apos;s millivolts (0x0030)</source>
        <translation>写入酸性标定点的 mV 值（0x0030）</translation>
    </message>
    <message>
        <source>read back the acid point (0x0030)</source>
        <translation>回读酸性标定点（0x0030）</translation>
    </message>
    <message>
        <source>write the pH calibration temperature (0x0035)</source>
        <translation>写入 pH 标定温度（0x0035）</translation>
    </message>
    <message>
        <source>read back the pH calibration temperature (0x0035)</source>
        <translation>回读 pH 标定温度（0x0035）</translation>
    </message>
    <message>
        <source>read ORP millivolts (0x000C)</source>
        <translation>读取 ORP mV 值（0x000C）</translation>
    </message>
    <message>
        <source>write the ORP offset (0x0032)</source>
        <translation>写入 ORP 偏移量（0x0032）</translation>
    </message>
    <message>
        <source>read back the ORP offset (0x0032)</source>
        <translation>回读 ORP 偏移量（0x0032）</translation>
    </message>
    <message>
        <source>start a dissolved-oxygen calibration (0x0056)</source>
        <translation>开始溶解氧标定（0x0056）</translation>
    </message>
    <message>
        <source>read the dissolved-oxygen zero current (0x0051)</source>
        <translation>读取溶解氧零点电流（0x0051）</translation>
    </message>
    <message>
        <source>read the dissolved-oxygen slope reading (0x0055 or 0x0053)</source>
        <translation>读取溶解氧斜率读数（0x0055 或 0x0053）</translation>
    </message>
    <message>
        <source>read the dissolved-oxygen current (0x0052 or 0x0054)</source>
        <translation>读取溶解氧电流（0x0052 或 0x0054）</translation>
    </message>
    <message>
        <source>write the dissolved-oxygen calibration value</source>
        <translation>写入溶解氧标定值</translation>
    </message>
    <message>
        <source>end the dissolved-oxygen calibration write (0x0056)</source>
        <translation>结束溶解氧标定写入（0x0056）</translation>
    </message>
    <message>
        <source>start the electronic zero (0x0038)</source>
        <translation>开始电子零点标定（0x0038）</translation>
    </message>
    <message>
        <source>ask whether the electronic zero is done (0x0039)</source>
        <translation>查询电子零点标定是否完成（0x0039）</translation>
    </message>
    <message>
        <source>choose the turbidity or suspended-solids channel (0x0049)</source>
        <translation>选择浊度或悬浮物通道（0x0049）</translation>
    </message>
    <message>
        <source>end the calibration task (0x0038)</source>
        <translation>结束标定任务（0x0038）</translation>
    </message>
    <message>
        <source>read the measured turbidity (0x000E)</source>
        <translation>读取浊度测量值（0x000E）</translation>
    </message>
    <message>
        <source>write the standard solution&apos;s value (0x003B)</source>
        <translation>写入标准溶液值（0x003B）</translation>
    </message>
    <message>
        <source>start the standard-solution task (0x0038)</source>
        <translation>开始标准溶液标定任务（0x0038）</translation>
    </message>
    <message>
        <source>read the standard-solution result (0x003A)</source>
        <translation>读取标准溶液标定结果（0x003A）</translation>
    </message>
    <message>
        <source>write the number of suspended-solids points</source>
        <translation>写入悬浮物标定点数</translation>
    </message>
    <message>
        <source>start the suspended-solids task (0x0038)</source>
        <translation>开始悬浮物标定任务（0x0038）</translation>
    </message>
    <message>
        <source>read the measured suspended solids (0x000E)</source>
        <translation>读取悬浮物测量值（0x000E）</translation>
    </message>
    <message>
        <source>write a suspended-solids point&apos;s value</source>
        <translation>写入悬浮物标定点的值</translation>
    </message>
    <message>
        <source>read the suspended-solids result (0x003C)</source>
        <translation>读取悬浮物标定结果（0x003C）</translation>
    </message>
    <message>
        <source>read the pH in a check buffer (0x0002, 24 registers)</source>
        <translation>读取核查缓冲液中的 pH（0x0002，24 个寄存器）</translation>
    </message>
</context>
<context>
    <name>ParamEntry</name>
    <message>
        <source>Please fill in a whole number from %1!</source>
        <translation>请填写 %1 的整数！</translation>
    </message>
    <message>
        <source>Please fill in the value from %1 with at most 1 decimal!</source>
        <translation>请填写 %1 的数值，最多 1 位小数！</translation>
    </message>
    <message>
        <source>Please fill in the value from %1 with at most %2 decimals!</source>
        <translation>请填写 %1 的数值，最多 %2 位小数！</translation>
    </message>
</context>
<context>
    <name>Procedure</name>
    <message>
        <source>Waiting for the probe to store the value...</source>
        <translation>正在等待探头保存数值…</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>bad CRC</source>
        <translation>CRC 错误</translation>
    </message>
    <message>
        <source>another slave&apos;s reply</source>
        <translation>其他从机的应答</translation>
    </message>
    <message>
        <source>address outside 1..247</source>
        <translation>地址超出 1..247</translation>
    </message>
    <message>
        <source>wrong function code</source>
        <translation>功能码错误</translation>
    </message>
    <message>
        <source>wrong byte count</source>
        <translation>字节数错误</translation>
    </message>
    <message>
        <source>echo differs from the request</source>
        <translation>回显与请求不一致</translation>
    </message>
    <message>
        <source>too short</source>
        <translation>长度不足</translation>
    </message>
    <message>
        <source>refused (exception reply)</source>
        <translation>被拒绝（异常应答）</translation>
    </message>
    <message>
        <source>1 reply dropped: %1</source>
        <translation>丢弃 1 个应答：%1</translation>
    </message>
    <message>
        <source>%1 replies dropped: %2</source>
        <translation>丢弃 %1 个应答：%2</translation>
    </message>
    <message>
        <source>illegal function</source>
        <translation>非法功能码</translation>
    </message>
    <message>
        <source>illegal data address</source>
        <translation>非法数据地址</translation>
    </message>
    <message>
        <source>illegal data value</source>
        <translation>非法数据值</translation>
    </message>
    <message>
        <source>slave device failure</source>
        <translation>从机设备故障</translation>
    </message>
    <message>
        <source>acknowledge</source>
        <translation>已确认</translation>
    </message>
    <message>
        <source>slave device busy</source>
        <translation>从机设备忙</translation>
    </message>
    <message>
        <source>memory parity error</source>
        <translation>存储奇偶校验错误</translation>
    </message>
    <message>
        <source>gateway path unavailable</source>
        <translation>网关路径不可用</translation>
    </message>
    <message>
        <source>gateway target device failed to respond</source>
        <translation>网关目标设备无响应</translation>
    </message>
    <message>
        <source>unknown exception</source>
        <translation>未知异常</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>the file is damaged (%1)</source>
        <translation>文件已损坏（%1）</translation>
    </message>
    <message>
        <source>its table %1 has no column %2</source>
        <translation>其表 %1 缺少列 %2</translation>
    </message>
    <message>
        <source>its table %1 has no row</source>
        <translation>其表 %1 没有数据行</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>数据库错误</translation>
    </message>
    <message>
        <source>The local settings file %1 cannot be used: %2.</source>
        <translation>本地设置文件 %1 无法使用：%2。</translation>
    </message>
    <message>
        <source>The local settings file %1 cannot be used: %2.
It is left as it is. This run uses the default settings; changes made now are not kept.</source>
        <translation>本地设置文件 %1 无法使用：%2。
该文件保持原样。本次运行使用默认设置；现在所做的修改不会保存。</translation>
    </message>
    <message>
        <source>The local settings could not be read; the last values read are used</source>
        <translation>无法读取本地设置；使用上次读取的值</translation>
    </message>
    <message>
        <source>Calibration record</source>
        <translation>标定记录</translation>
    </message>
    <message>
        <source>The calibration record in %1 could not be brought to this version: %2.
It is left exactly as it was; new calibrations cannot be recorded until the file can be written.</source>
        <translation>%1 中的标定记录无法升级到本版本：%2。
该文件保持原样；在文件可写之前，新的标定无法记录。</translation>
    </message>
</context>
<context>
    <name>TurbCalRules</name>
    <message>
        <source>Standard solution value is out of range</source>
        <translation>标准溶液值超出范围</translation>
    </message>
    <message>
        <source>mg/L</source>
        <translation>mg/L</translation>
    </message>
    <message>
        <source>g/L</source>
        <translation>g/L</translation>
    </message>
    <message>
        <source>NTU</source>
        <translation>NTU</translation>
    </message>
    <message>
        <source>FNU</source>
        <translation>FNU</translation>
    </message>
    <message>
        <source>Not calibrated this time</source>
        <translation>本次未标定</translation>
    </message>
    <message>
        <source>Successfully calibrated</source>
        <translation>标定成功</translation>
    </message>
    <message>
        <source>Calibration failed</source>
        <translation>标定失败</translation>
    </message>
    <message>
        <source>700.0 to 900.0</source>
        <translation>700.0～900.0</translation>
    </message>
    <message>
        <source>Please fill in the data from 700.0 to 900.0</source>
        <translation>请填写 700.0～900.0 的数据</translation>
    </message>
    <message>
        <source>0.000 to 50.000</source>
        <translation>0.000～50.000</translation>
    </message>
    <message>
        <source>Please fill in the data from 0.000 to 50.000!</source>
        <translation>请填写 0.000～50.000 的数据！</translation>
    </message>
</context>
<context>
    <name>TurbidityRules</name>
    <message>
        <source>NTU</source>
        <translation>NTU</translation>
    </message>
    <message>
        <source>FNU</source>
        <translation>FNU</translation>
    </message>
    <message>
        <source>mg/L</source>
        <translation>mg/L</translation>
    </message>
    <message>
        <source>g/L</source>
        <translation>g/L</translation>
    </message>
    <message>
        <source>Cleaning</source>
        <translation>正在清洁</translation>
    </message>
    <message>
        <source>Wiper trouble</source>
        <translation>雨刷故障</translation>
    </message>
    <message>
        <source>Cleaning completed</source>
        <translation>清洁完成</translation>
    </message>
    <message>
        <source>The main unit of measurement is not chosen</source>
        <translation>未选择主测量单位</translation>
    </message>
    <message>
        <source>Please choose the main unit of measurement!</source>
        <translation>请选择主测量单位！</translation>
    </message>
    <message>
        <source>The cleaning interval exceeds the range</source>
        <translation>清洁间隔超出范围</translation>
    </message>
    <message>
        <source>Please fill the data from 15 to 1440</source>
        <translation>请填写 15～1440 的数据</translation>
    </message>
    <message>
        <source>15 to 1440</source>
        <translation>15～1440</translation>
    </message>
    <message>
        <source>Migration exceeds the range</source>
        <translation>偏移量超出范围</translation>
    </message>
    <message>
        <source>Please fill the data from -10.000 to 10.000</source>
        <translation>请填写 -10.000～10.000 的数据</translation>
    </message>
    <message>
        <source>-10.000 to 10.000</source>
        <translation>-10.000～10.000</translation>
    </message>
</context>
<context>
    <name>biaodingjieguo</name>
    <message>
        <source>Calibration history</source>
        <translation>标定记录</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Calibration results and evaluation</source>
        <translation>标定结果与评价</translation>
    </message>
    <message>
        <source>Theoretical slope percentage:</source>
        <translation>理论斜率百分比：</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>The performance of sensor is good!</source>
        <translation>传感器性能良好！</translation>
    </message>
    <message>
        <source>Click the previous page to return to the calibration setting interface</source>
        <translation>点击“上一页”返回标定设置界面</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Measured value trend graph</source>
        <translation>测量值趋势图</translation>
    </message>
    <message>
        <source>Measured value</source>
        <translation>测量值</translation>
    </message>
    <message>
        <source>Standard liquid value</source>
        <translation>标准液值</translation>
    </message>
    <message>
        <source>Slope:</source>
        <translation>斜率：</translation>
    </message>
    <message>
        <source>Zero point:</source>
        <translation>零点：</translation>
    </message>
    <message>
        <source>Calibration points</source>
        <translation>标定点</translation>
    </message>
    <message>
        <source>Buffer (pH)</source>
        <translation>缓冲液 (pH)</translation>
    </message>
    <message>
        <source>mV</source>
        <translation>mV</translation>
    </message>
    <message>
        <source>%1 mV/pH</source>
        <translation>%1 mV/pH</translation>
    </message>
    <message>
        <source>%1 mV</source>
        <translation>%1 mV</translation>
    </message>
    <message>
        <source>Save this evaluation as a one-page PDF report</source>
        <translation>将本次评估保存为单页 PDF 报告</translation>
    </message>
    <message>
        <source>Save report…</source>
        <translation>保存报告…</translation>
    </message>
    <message>
        <source>Electrode response: mV against pH</source>
        <translation>电极响应：mV 随 pH 的变化</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>Read the probe&apos;s pH in a fourth buffer and judge its error</source>
        <translation>读取探头在第四种缓冲液中的 pH 并判定误差</translation>
    </message>
    <message>
        <source>Check with a buffer…</source>
        <translation>缓冲液核查…</translation>
    </message>
    <message>
        <source>The acceptance limits, the due intervals and the stability criterion</source>
        <translation>验收限值、标定周期和稳定判据</translation>
    </message>
    <message>
        <source>Limits and intervals…</source>
        <translation>限值与周期…</translation>
    </message>
    <message>
        <source>Check with a buffer</source>
        <translation>缓冲液核查</translation>
    </message>
    <message>
        <source>Put the electrode in a fourth buffer, let the reading settle, and type the buffer&apos;s pH.</source>
        <translation>将电极放入第四种缓冲液，待读数稳定后输入该缓冲液的 pH。</translation>
    </message>
    <message>
        <source>Buffer &amp;pH:</source>
        <translation>缓冲液 pH(&amp;P)：</translation>
    </message>
    <message>
        <source>Reading the probe&apos;s pH in buffer %1…</source>
        <translation>正在读取探头在缓冲液 %1 中的 pH…</translation>
    </message>
    <message>
        <source>The check was not recorded: %1</source>
        <translation>核查未记录：%1</translation>
    </message>
</context>
<context>
    <name>changshangxinxi</name>
    <message>
        <source>Manufacturer Information</source>
        <translation>厂商信息</translation>
    </message>
    <message>
        <source>Web: www.velmora-instruments.example</source>
        <translation>网址：www.velmora-instruments.example</translation>
    </message>
    <message>
        <source>Address: 18 Harbour Road, Westfield Technology Park</source>
        <translation>地址：Westfield 科技园 Harbour 路 18 号</translation>
    </message>
    <message>
        <source>Velmora Instruments Co., Ltd.</source>
        <translation>Velmora 仪器有限公司</translation>
    </message>
    <message>
        <source>Tel: +44 20 7946 0321</source>
        <translation>电话：+44 20 7946 0321</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Click on the next page to enter the communication setting interface</source>
        <translation>点击“下一页”进入通讯设置界面</translation>
    </message>
</context>
<context>
    <name>chuankou</name>
    <message>
        <source>Serial debugging assistant</source>
        <translation>串口调试助手</translation>
    </message>
    <message>
        <source>background-color: rgb(215, 238, 254);</source>
        <translation>background-color: rgb(215, 238, 254);</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>color: rgb(255, 85, 0);</source>
        <translation>color: rgb(255, 85, 0);</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>COM1</source>
        <translation>COM1</translation>
    </message>
    <message>
        <source>COM2</source>
        <translation>COM2</translation>
    </message>
    <message>
        <source>COM3</source>
        <translation>COM3</translation>
    </message>
    <message>
        <source>COM4</source>
        <translation>COM4</translation>
    </message>
    <message>
        <source>COM5</source>
        <translation>COM5</translation>
    </message>
    <message>
        <source>COM6</source>
        <translation>COM6</translation>
    </message>
    <message>
        <source>COM7</source>
        <translation>COM7</translation>
    </message>
    <message>
        <source>COM8</source>
        <translation>COM8</translation>
    </message>
    <message>
        <source>COM9</source>
        <translation>COM9</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>波特率</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>38400</source>
        <translation>38400</translation>
    </message>
    <message>
        <source>57600</source>
        <translation>57600</translation>
    </message>
    <message>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <source>Check Digit</source>
        <translation>校验位</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>NONE</translation>
    </message>
    <message>
        <source>ODD</source>
        <translation>ODD</translation>
    </message>
    <message>
        <source>EVEN</source>
        <translation>EVEN</translation>
    </message>
    <message>
        <source>MARK</source>
        <translation>MARK</translation>
    </message>
    <message>
        <source>SPACE</source>
        <translation>SPACE</translation>
    </message>
    <message>
        <source>Data bit</source>
        <translation>数据位</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>Stop bit</source>
        <translation>停止位</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>1.5</source>
        <translation>1.5</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Implement</source>
        <translation>执行</translation>
    </message>
    <message>
        <source>Open the serial port</source>
        <translation>打开串口</translation>
    </message>
    <message>
        <source>Hex display</source>
        <translation>十六进制显示</translation>
    </message>
    <message>
        <source>Hex send</source>
        <translation>十六进制发送</translation>
    </message>
    <message>
        <source>Clear traffic</source>
        <translation>清空收发</translation>
    </message>
    <message>
        <source>Save log…</source>
        <translation>保存日志…</translation>
    </message>
    <message>
        <source>background-color: rgb(255, 255, 255);</source>
        <translation>background-color: rgb(255, 255, 255);</translation>
    </message>
    <message>
        <source>Frames sent and received appear here.</source>
        <translation>收发的帧显示在这里。</translation>
    </message>
    <message>
        <source>Sent 0 · answered 0 · refused 0 · dropped 0 · timed out 0</source>
        <translation>发送 0 · 应答 0 · 拒绝 0 · 丢弃 0 · 超时 0</translation>
    </message>
    <message>
        <source>Frame text, e.g. 01 03 00 48 00 01 04 1c</source>
        <translation>帧内容，例如 01 03 00 48 00 01 04 1c</translation>
    </message>
    <message>
        <source>Add CRC</source>
        <translation>添加 CRC</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>port closed</source>
        <translation>串口已关闭</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>Cannot open the specified serial port
Please check whether the serial port is occupied</source>
        <translation>无法打开指定的串口
请检查串口是否被占用</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>To use serial ports, add your user to the dialout group (sudo usermod -aG dialout $USER), then log out and in again.</source>
        <translation>要使用串口，请将当前用户加入 dialout 组（sudo usermod -aG dialout $USER），然后注销并重新登录。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>port %1 open at %2 baud</source>
        <translation>串口 %1 已打开，%2 波特</translation>
    </message>
    <message>
        <source>port %1 lost: %2</source>
        <translation>串口 %1 断开：%2</translation>
    </message>
    <message>
        <source>%1: port not open</source>
        <translation>%1：串口未打开</translation>
    </message>
    <message>
        <source>%1: no slave address yet, nothing sent</source>
        <translation>%1：尚无从机地址，未发送</translation>
    </message>
    <message>
        <source>manual frame: port not open</source>
        <translation>手动帧：串口未打开</translation>
    </message>
    <message>
        <source>%1: not a frame, nothing sent (%2)</source>
        <translation>%1：不是有效帧，未发送（%2）</translation>
    </message>
    <message>
        <source>Please enter the appropriate data, separate each data with a space.</source>
        <translation>请输入正确的数据，各数据之间用空格分隔。</translation>
    </message>
    <message>
        <source>dropped: %1</source>
        <translation>已丢弃：%1</translation>
    </message>
    <message>
        <source>refused: exception %1, %2</source>
        <translation>被拒绝：异常 %1，%2</translation>
    </message>
    <message>
        <source>%1: no answer</source>
        <translation>%1：无应答</translation>
    </message>
    <message>
        <source>manual frame</source>
        <translation>手动帧</translation>
    </message>
    <message>
        <source>Cannot connect to the network gateway %1</source>
        <translation>无法连接网络网关 %1</translation>
    </message>
    <message>
        <source>connected to %1; the gateway sets the baud rate</source>
        <translation>已连接 %1；波特率由网关设定</translation>
    </message>
    <message>
        <source>port %1 now at %2 baud</source>
        <translation>端口 %1 现为 %2 波特</translation>
    </message>
    <message>
        <source>bus scan</source>
        <translation>总线扫描</translation>
    </message>
    <message>
        <source>late answer, dropped</source>
        <translation>迟到的应答，已丢弃</translation>
    </message>
    <message>
        <source>%1: the page that started it was left</source>
        <translation>%1：启动它的页面已离开</translation>
    </message>
    <message>
        <source>reopening the port</source>
        <translation>正在重新打开串口</translation>
    </message>
    <message>
        <source>port %1 back at %2 baud</source>
        <translation>串口 %1 恢复为 %2 波特</translation>
    </message>
    <message>
        <source>connecting to %1</source>
        <translation>正在连接 %1</translation>
    </message>
    <message>
        <source>connection to %1 cancelled</source>
        <translation>已取消连接 %1</translation>
    </message>
</context>
<context>
    <name>denglu</name>
    <message>
        <source>Combined multi-parameter upper computer setting &amp; calibration software</source>
        <translation>组合式多参数上位机设置与标定软件</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Revise</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Combined multi-parameter upper
computer setting &amp; calibration</source>
        <translation>组合式多参数上位机
设置与标定</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The password you entered is wrong, please log in again</source>
        <translation>输入的密码错误，请重新登录</translation>
    </message>
</context>
<context>
    <name>diandao_canshushezhi</name>
    <message>
        <source>%/°C</source>
        <translation>%/°C</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Temperature compensation coefficient:</source>
        <translation>温度补偿系数：</translation>
    </message>
    <message>
        <source>Temperature compensation:</source>
        <translation>温度补偿：</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>1.0</source>
        <translation>1.0</translation>
    </message>
    <message>
        <source>10.0</source>
        <translation>10.0</translation>
    </message>
    <message>
        <source>Conductivity cell constant:</source>
        <translation>电导池常数：</translation>
    </message>
    <message>
        <source>Effective value of conductivity cell:</source>
        <translation>电导池有效值：</translation>
    </message>
    <message>
        <source>TDS conversion factor:</source>
        <translation>TDS 换算系数：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Parameter settings</source>
        <translation>参数设置</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Data reading...</source>
        <translation>正在读取数据…</translation>
    </message>
    <message>
        <source>Parameter setting read completed</source>
        <translation>参数读取完成</translation>
    </message>
    <message>
        <source>Data read failed</source>
        <translation>数据读取失败</translation>
    </message>
    <message>
        <source>Parameter setting written successfully</source>
        <translation>参数写入成功</translation>
    </message>
    <message>
        <source>Parameter setting written failed</source>
        <translation>参数写入失败</translation>
    </message>
    <message>
        <source>Data writing...</source>
        <translation>正在写入数据…</translation>
    </message>
</context>
<context>
    <name>dianjixishu</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Combined multi-parameter upper computer setting &amp; calibration software</source>
        <translation>组合式多参数上位机设置与标定软件</translation>
    </message>
    <message>
        <source>Electrode coefficient setting</source>
        <translation>电极系数设置</translation>
    </message>
    <message>
        <source>Electrode coefficient-L:</source>
        <translation>电极系数-L：</translation>
    </message>
    <message>
        <source>Electrode coefficient-H:</source>
        <translation>电极系数-H：</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Data reading...</source>
        <translation>正在读取数据…</translation>
    </message>
    <message>
        <source>Electrode coefficient read successfully!</source>
        <translation>电极系数读取成功！</translation>
    </message>
    <message>
        <source>Data writing...</source>
        <translation>正在写入数据…</translation>
    </message>
    <message>
        <source>Electrode coefficient written successfully</source>
        <translation>电极系数写入成功</translation>
    </message>
    <message>
        <source>Electrode coefficient write failed</source>
        <translation>电极系数写入失败</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set up and calibrate a multi-parameter water-quality probe over a serial line.</source>
        <translation>通过串口设置和标定多参数水质探头。</translation>
    </message>
    <message>
        <source>Keep shuju.dat and the other local files in DIR.</source>
        <translation>将 shuju.dat 及其他本地文件保存在 DIR 中。</translation>
    </message>
    <message>
        <source>Offer the serial port PATH in the port list.</source>
        <translation>在串口列表中提供串口 PATH。</translation>
    </message>
    <message>
        <source>Start a virtual probe and offer its port.</source>
        <translation>启动一个虚拟探头并提供其串口。</translation>
    </message>
    <message>
        <source>No data directory could be found; give one with --data-dir.</source>
        <translation>找不到数据目录；请用 --data-dir 指定。</translation>
    </message>
    <message>
        <source>Cannot create the data directory %1</source>
        <translation>无法创建数据目录 %1</translation>
    </message>
    <message>
        <source>Cannot enter the data directory %1</source>
        <translation>无法进入数据目录 %1</translation>
    </message>
    <message>
        <source>Show the program in LANG (en or zh) instead of the system&apos;s language.</source>
        <translation>以 LANG（en 或 zh）显示程序，而不按系统语言。</translation>
    </message>
    <message>
        <source>--lang takes en or zh, not &quot;%1&quot;</source>
        <translation>--lang 只接受 en 或 zh，而不是“%1”</translation>
    </message>
    <message>
        <source>Offer the serial port PATH, or a network gateway as tcp://HOST:PORT, in the port list.</source>
        <translation>在端口列表中提供串口 PATH，或以 tcp://HOST:PORT 表示的网络网关。</translation>
    </message>
</context>
<context>
    <name>mimaxiugai</name>
    <message>
        <source>Combined multi-parameter upper computer setting &amp; calibration software</source>
        <translation>组合式多参数上位机设置与标定软件</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>New Password:</source>
        <translation>新密码：</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Original password:</source>
        <translation>原密码：</translation>
    </message>
    <message>
        <source>Confirm new password:</source>
        <translation>确认新密码：</translation>
    </message>
    <message>
        <source>The password is set incorrectly</source>
        <translation>密码设置不正确</translation>
    </message>
    <message>
        <source>The password must not exceed 6 digits!</source>
        <translation>密码不能超过 6 位！</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>密码错误</translation>
    </message>
    <message>
        <source>The entered password is incorrect!</source>
        <translation>输入的密码不正确！</translation>
    </message>
    <message>
        <source>The new password is inconsistent!</source>
        <translation>两次输入的新密码不一致！</translation>
    </message>
    <message>
        <source>Wrong format</source>
        <translation>格式错误</translation>
    </message>
    <message>
        <source>The new password must not contain Chinese or special symbols!</source>
        <translation>新密码不能包含中文或特殊符号！</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>保存修改</translation>
    </message>
    <message>
        <source>The new password could not be saved!</source>
        <translation>新密码无法保存！</translation>
    </message>
    <message>
        <source>New password saved!</source>
        <translation>新密码已保存！</translation>
    </message>
</context>
<context>
    <name>mokuaishuxing</name>
    <message>
        <source>Batch calibration…</source>
        <translation>批量标定…</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Click on the next page to enter the manufacturer information interface</source>
        <translation>点击“下一页”进入厂商信息界面</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>标定</translation>
    </message>
    <message>
        <source>Turbidity calibration</source>
        <translation>浊度标定</translation>
    </message>
    <message>
        <source>ORP calibration</source>
        <translation>ORP 标定</translation>
    </message>
    <message>
        <source>pH calibration</source>
        <translation>pH 标定</translation>
    </message>
    <message>
        <source>Dissolved oxygen
calibration</source>
        <translation>溶解氧标定</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Parameter setting navigation</source>
        <translation>参数设置导航</translation>
    </message>
    <message>
        <source>Conductivity &amp;  TDS:</source>
        <translation>电导率与 TDS：</translation>
    </message>
    <message>
        <source>Turbidity &amp; Suspended Solids:</source>
        <translation>浊度与悬浮物：</translation>
    </message>
    <message>
        <source>Conductivity</source>
        <translation>电导率</translation>
    </message>
    <message>
        <source>TDS</source>
        <translation>TDS</translation>
    </message>
    <message>
        <source>Turbidity</source>
        <translation>浊度</translation>
    </message>
    <message>
        <source>Suspended solids</source>
        <translation>悬浮物</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Digital module attributes</source>
        <translation>数字模块属性</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>压力</translation>
    </message>
    <message>
        <source>Dissolved oxygen</source>
        <translation>溶解氧</translation>
    </message>
    <message>
        <source>Suspended solids calibration</source>
        <translation>悬浮物标定</translation>
    </message>
    <message>
        <source>Failed to save the choice!</source>
        <translation>选择保存失败！</translation>
    </message>
    <message>
        <source>Write successfully!</source>
        <translation>写入成功！</translation>
    </message>
    <message>
        <source>Data writing...</source>
        <translation>正在写入数据…</translation>
    </message>
    <message>
        <source>Data written successfully!</source>
        <translation>数据写入成功！</translation>
    </message>
    <message>
        <source>Failed to write data!</source>
        <translation>数据写入失败！</translation>
    </message>
</context>
<context>
    <name>orp_biaoding</name>
    <message>
        <source>Accept when stable</source>
        <translation>稳定后自动接受</translation>
    </message>
    <message>
        <source>Each point is completed by itself once its reading is stable in its solution</source>
        <translation>读数在溶液中稳定后，各标定点自动完成</translation>
    </message>
    <message>
        <source>&quot;Accept when stable&quot; could not be kept for the next run: %1</source>
        <translation>无法保存“稳定后自动接受”设置以供下次使用：%1</translation>
    </message>
    <message>
        <source>no standard value</source>
        <translation>无标准值</translation>
    </message>
    <message>
        <source>the ORP standard</source>
        <translation>ORP 标准液</translation>
    </message>
    <message>
        <source>The reading in %1 is %2 (drift %3 mV over %4 s).
Take the reading of %5 mV now?
No: the calibration waits on and is taken once it is stable, or when you complete it.</source>
        <translation>%1 中的读数%2（%4 秒内漂移 %3 mV）。
现在采用读数 %5 mV 吗？
否：标定继续等待，稳定后或您手动完成时采用。</translation>
    </message>
    <message>
        <source>Calibration complete</source>
        <translation>标定完成</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>ORP calibration</source>
        <translation>ORP 标定</translation>
    </message>
    <message>
        <source>Standard value:</source>
        <translation>标准值：</translation>
    </message>
    <message>
        <source>mV</source>
        <translation>mV</translation>
    </message>
    <message>
        <source>Measured value:</source>
        <translation>测量值：</translation>
    </message>
    <message>
        <source>Calibration result:</source>
        <translation>标定结果：</translation>
    </message>
    <message>
        <source>Start of calibration</source>
        <translation>开始标定</translation>
    </message>
    <message>
        <source>Click the previous page to enter the calibration setting interface</source>
        <translation>点击“上一页”进入标定设置界面</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Measured value trend graph</source>
        <translation>测量值趋势图</translation>
    </message>
    <message>
        <source>Measured value</source>
        <translation>测量值</translation>
    </message>
    <message>
        <source>Calibration
complete</source>
        <translation>标定完成</translation>
    </message>
    <message>
        <source>Start of
calibration</source>
        <translation>开始标定</translation>
    </message>
    <message>
        <source>Calibrating...</source>
        <translation>正在标定…</translation>
    </message>
    <message>
        <source>Successfully calibrated</source>
        <translation>标定成功</translation>
    </message>
    <message>
        <source>Calibration failed</source>
        <translation>标定失败</translation>
    </message>
    <message>
        <source>No value</source>
        <translation>未填写数值</translation>
    </message>
    <message>
        <source>Please fill in the correct value!</source>
        <translation>请填写正确的数值！</translation>
    </message>
    <message>
        <source>The standard value is not a number</source>
        <translation>标准值不是数字</translation>
    </message>
    <message>
        <source>Please fill in the standard value in mV, within 100 mV of the measured value; the difference is written in whole mV!</source>
        <translation>请以 mV 为单位填写标准值，与测量值相差不超过 100 mV；差值按整数 mV 写入！</translation>
    </message>
    <message>
        <source>The measured value is not a number</source>
        <translation>测量值不是数字</translation>
    </message>
    <message>
        <source>Please start the calibration and wait for the probe&apos;s reading!</source>
        <translation>请开始标定并等待探头读数！</translation>
    </message>
    <message>
        <source>Out of range</source>
        <translation>超出范围</translation>
    </message>
    <message>
        <source>The difference between the two data is not between -100 and +100!</source>
        <translation>两个数据的差值不在 -100～+100 之间！</translation>
    </message>
    <message>
        <source>Successfully calibrated; offset written: %1 mV</source>
        <translation>标定成功；已写入偏移量：%1 mV</translation>
    </message>
    <message>
        <source>Calibration failed; offset written: %1 mV, the probe holds %2 mV</source>
        <translation>标定失败；已写入偏移量：%1 mV，探头中为 %2 mV</translation>
    </message>
    <message>
        <source>Not calibrated: cancelled</source>
        <translation>未标定：已取消</translation>
    </message>
    <message>
        <source>&amp;Details…</source>
        <translation>详情(&amp;D)…</translation>
    </message>
    <message>
        <source>Who calibrates, the probe&apos;s serial number and the standard solutions&apos; lots</source>
        <translation>标定人、探头序列号和标准溶液批号</translation>
    </message>
</context>
<context>
    <name>ph_biaoding</name>
    <message>
        <source>Accept when stable</source>
        <translation>稳定后自动接受</translation>
    </message>
    <message>
        <source>Each point is completed by itself once its reading is stable in its solution</source>
        <translation>读数在溶液中稳定后，各标定点自动完成</translation>
    </message>
    <message>
        <source>&quot;Accept when stable&quot; could not be kept for the next run: %1</source>
        <translation>无法保存“稳定后自动接受”设置以供下次使用：%1</translation>
    </message>
    <message>
        <source>buffer %1</source>
        <translation>缓冲液 %1</translation>
    </message>
    <message>
        <source>The reading in %1 is %2 (drift %3 mV over %4 s).
Take the reading of %5 mV now?
No: the point waits on and is taken once it is stable, or when you complete it.</source>
        <translation>%1 中的读数%2（%4 秒内漂移 %3 mV）。
现在采用读数 %5 mV 吗？
否：该点继续等待，稳定后或您手动完成时采用。</translation>
    </message>
    <message>
        <source>The electrode reads %1 mV, outside pH %2&apos;s range (%3 to %4 mV). Is the probe in the pH %2 buffer?</source>
        <translation>电极读数为 %1 mV，超出 pH %2 的范围（%3 至 %4 mV）。探头是否放在 pH %2 缓冲液中？</translation>
    </message>
    <message>
        <source>Calibration complete</source>
        <translation>标定完成</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>pH calibration</source>
        <translation>pH 标定</translation>
    </message>
    <message>
        <source>Calibration point 1:</source>
        <translation>标定点 1：</translation>
    </message>
    <message>
        <source>10.00</source>
        <translation>10.00</translation>
    </message>
    <message>
        <source>9.18</source>
        <translation>9.18</translation>
    </message>
    <message>
        <source>Corresponding mV value:</source>
        <translation>对应 mV 值：</translation>
    </message>
    <message>
        <source>mV</source>
        <translation>mV</translation>
    </message>
    <message>
        <source>Please clean the sensor</source>
        <translation>请清洗传感器</translation>
    </message>
    <message>
        <source>Put it in a buffer with a pH of 10.00</source>
        <translation>请放入 pH 10.00 的缓冲液</translation>
    </message>
    <message>
        <source>Calibration result:</source>
        <translation>标定结果：</translation>
    </message>
    <message>
        <source>Start of 
calibration</source>
        <translation>开始标定</translation>
    </message>
    <message>
        <source>Calibration point 2:</source>
        <translation>标定点 2：</translation>
    </message>
    <message>
        <source>7.00</source>
        <translation>7.00</translation>
    </message>
    <message>
        <source>6.86</source>
        <translation>6.86</translation>
    </message>
    <message>
        <source>Please clean the sensor </source>
        <translation>请清洗传感器</translation>
    </message>
    <message>
        <source>Put it in a buffer with a pH of 7.00</source>
        <translation>请放入 pH 7.00 的缓冲液</translation>
    </message>
    <message>
        <source>Calibration point 3:</source>
        <translation>标定点 3：</translation>
    </message>
    <message>
        <source>4.01</source>
        <translation>4.01</translation>
    </message>
    <message>
        <source>4.00</source>
        <translation>4.00</translation>
    </message>
    <message>
        <source>Put it in a buffer with a pH of 4.01</source>
        <translation>请放入 pH 4.01 的缓冲液</translation>
    </message>
    <message>
        <source>Calibration temperature:</source>
        <translation>标定温度：</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Calibration
result</source>
        <translation>标定结果</translation>
    </message>
    <message>
        <source>Measured value trend graph</source>
        <translation>测量值趋势图</translation>
    </message>
    <message>
        <source>Measured value</source>
        <translation>测量值</translation>
    </message>
    <message>
        <source>Reading temperature value...</source>
        <translation>正在读取温度值…</translation>
    </message>
    <message>
        <source>Data read failed</source>
        <translation>数据读取失败</translation>
    </message>
    <message>
        <source>Temperature value read successfully</source>
        <translation>温度值读取成功</translation>
    </message>
    <message>
        <source>Writing temperature value...</source>
        <translation>正在写入温度值…</translation>
    </message>
    <message>
        <source>Temperature value written successfully</source>
        <translation>温度值写入成功</translation>
    </message>
    <message>
        <source>Failed to write temperature value</source>
        <translation>温度值写入失败</translation>
    </message>
    <message>
        <source>Calibration
complete</source>
        <translation>标定完成</translation>
    </message>
    <message>
        <source>Start of
calibration</source>
        <translation>开始标定</translation>
    </message>
    <message>
        <source>Successfully calibrated</source>
        <translation>标定成功</translation>
    </message>
    <message>
        <source>Calibration failed</source>
        <translation>标定失败</translation>
    </message>
    <message>
        <source>Put it in a buffer with a pH of 10</source>
        <translation>请放入 pH 10 的缓冲液</translation>
    </message>
    <message>
        <source>Please fill in the data from -227 to -127</source>
        <translation>请填写 -227～-127 的数据</translation>
    </message>
    <message>
        <source>Put it in a buffer with a pH of 9.18</source>
        <translation>请放入 pH 9.18 的缓冲液</translation>
    </message>
    <message>
        <source>Please fill in the data of -179~-79</source>
        <translation>请填写 -179～-79 的数据</translation>
    </message>
    <message>
        <source>Please fill in the data of -50~50</source>
        <translation>请填写 -50～50 的数据</translation>
    </message>
    <message>
        <source>Put it in a buffer with a pH of 6.86</source>
        <translation>请放入 pH 6.86 的缓冲液</translation>
    </message>
    <message>
        <source>Please fill in the data of -42~58</source>
        <translation>请填写 -42～58 的数据</translation>
    </message>
    <message>
        <source>Please fill in the data from 127 to 227!</source>
        <translation>请填写 127～227 的数据！</translation>
    </message>
    <message>
        <source>Put it in a buffer with a pH of 4.00</source>
        <translation>请放入 pH 4.00 的缓冲液</translation>
    </message>
    <message>
        <source>Calibrating...</source>
        <translation>正在标定…</translation>
    </message>
    <message>
        <source>Stopped for point %1</source>
        <translation>已停止：第 %1 点已开始</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Calibration result</source>
        <translation>标定结果</translation>
    </message>
    <message>
        <source>Calibrate these points first: %1</source>
        <translation>请先标定这些点：%1</translation>
    </message>
    <message>
        <source>point %1 (pH %2)</source>
        <translation>第 %1 点（pH %2）</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>Not calibrated: cancelled</source>
        <translation>未标定：已取消</translation>
    </message>
    <message>
        <source>&amp;Details…</source>
        <translation>详情(&amp;D)…</translation>
    </message>
    <message>
        <source>Who calibrates, the probe&apos;s serial number and the standard solutions&apos; lots</source>
        <translation>标定人、探头序列号和标准溶液批号</translation>
    </message>
</context>
<context>
    <name>rongjieyang_canshushezhi</name>
    <message>
        <source>kPa</source>
        <translation>kPa</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Filter constant:</source>
        <translation>滤波常数：</translation>
    </message>
    <message>
        <source>Salinity:</source>
        <translation>盐度：</translation>
    </message>
    <message>
        <source>‰</source>
        <translation>‰</translation>
    </message>
    <message>
        <source>Air pressure:</source>
        <translation>大气压：</translation>
    </message>
    <message>
        <source>Electrode coefficient</source>
        <translation>电极系数</translation>
    </message>
    <message>
        <source>Read and write</source>
        <translation>读写</translation>
    </message>
    <message>
        <source>Parameter settings</source>
        <translation>参数设置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Data reading...</source>
        <translation>正在读取数据…</translation>
    </message>
    <message>
        <source>Parameter setting read completed</source>
        <translation>参数读取完成</translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation>正在写入…</translation>
    </message>
    <message>
        <source>Parameter setting written successfully</source>
        <translation>参数写入成功</translation>
    </message>
    <message>
        <source>Parameter setting written failed</source>
        <translation>参数写入失败</translation>
    </message>
</context>
<context>
    <name>rongjieyang_jiaozhun</name>
    <message>
        <source>The probe holds %1 mg/L</source>
        <translation>探头中保存的值为 %1 mg/L</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Dissolved oxygen calibration</source>
        <translation>溶解氧标定</translation>
    </message>
    <message>
        <source>Calibration method:</source>
        <translation>标定方法：</translation>
    </message>
    <message>
        <source>Zero calibration</source>
        <translation>零点标定</translation>
    </message>
    <message>
        <source>Slope calibration</source>
        <translation>斜率标定</translation>
    </message>
    <message>
        <source>Known concentration calibration</source>
        <translation>已知浓度标定</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Calibration results:</source>
        <translation>标定结果：</translation>
    </message>
    <message>
        <source>Enter oxygen concentration:</source>
        <translation>输入氧浓度：</translation>
    </message>
    <message>
        <source>mg/L</source>
        <translation>mg/L</translation>
    </message>
    <message>
        <source>Relative humidity value:</source>
        <translation>相对湿度：</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Current value:</source>
        <translation>当前电流值：</translation>
    </message>
    <message>
        <source>nA</source>
        <translation>nA</translation>
    </message>
    <message>
        <source>Click the previous page to enter the calibration setting interface</source>
        <translation>点击“上一页”进入标定设置界面</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Calibrating...</source>
        <translation>正在标定…</translation>
    </message>
    <message>
        <source>Calibration not started</source>
        <translation>未开始标定</translation>
    </message>
    <message>
        <source>Please click &quot;Read&quot; for this calibration first.</source>
        <translation>请先为本次标定点击“读取”。</translation>
    </message>
    <message>
        <source>Successfully calibrated</source>
        <translation>标定成功</translation>
    </message>
    <message>
        <source>Calibration failed</source>
        <translation>标定失败</translation>
    </message>
    <message>
        <source>The current value exceeds the range</source>
        <translation>电流值超出范围</translation>
    </message>
    <message>
        <source>Please fill in the value of 0.00~655.35!</source>
        <translation>请填写 0.00～655.35 的数值！</translation>
    </message>
    <message>
        <source>Please fill in the value of 0.0~6553.5!</source>
        <translation>请填写 0.0～6553.5 的数值！</translation>
    </message>
    <message>
        <source>The input oxygen concentration value exceeds the range</source>
        <translation>输入的氧浓度值超出范围</translation>
    </message>
    <message>
        <source>Please fill in the value of 0.00~20.00!</source>
        <translation>请填写 0.00～20.00 的数值！</translation>
    </message>
    <message>
        <source>Not calibrated: cancelled</source>
        <translation>未标定：已取消</translation>
    </message>
    <message>
        <source>&amp;Details…</source>
        <translation>详情(&amp;D)…</translation>
    </message>
    <message>
        <source>Who calibrates, the probe&apos;s serial number and the standard solutions&apos; lots</source>
        <translation>标定人、探头序列号和标准溶液批号</translation>
    </message>
</context>
<context>
    <name>shishixianshi</name>
    <message>
        <source>Values read %1 s ago</source>
        <translation>数值读取于 %1 秒前</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Sensor measurement parameter display value</source>
        <translation>传感器测量参数显示</translation>
    </message>
    <message>
        <source>Conductivity</source>
        <translation>电导率</translation>
    </message>
    <message>
        <source>mS/cm</source>
        <translation>mS/cm</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>ORP</source>
        <translation>ORP</translation>
    </message>
    <message>
        <source>mV</source>
        <translation>mV</translation>
    </message>
    <message>
        <source>Turbidity</source>
        <translation>浊度</translation>
    </message>
    <message>
        <source>NTU</source>
        <translation>NTU</translation>
    </message>
    <message>
        <source>Dissolved oxygen</source>
        <translation>溶解氧</translation>
    </message>
    <message>
        <source>mg/L</source>
        <translation>mg/L</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>饱和度：</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Oxygen partial pressure:</source>
        <translation>氧分压：</translation>
    </message>
    <message>
        <source>mbar</source>
        <translation>mbar</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>温度：</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Data reading...</source>
        <translation>正在读取数据…</translation>
    </message>
    <message>
        <source>TDS</source>
        <translation>TDS</translation>
    </message>
    <message>
        <source>Suspended solids</source>
        <translation>悬浮物</translation>
    </message>
    <message>
        <source>Data read successfully</source>
        <translation>数据读取成功</translation>
    </message>
    <message>
        <source>Data read failed</source>
        <translation>数据读取失败</translation>
    </message>
    <message>
        <source>Record…</source>
        <translation>记录…</translation>
    </message>
    <message>
        <source>Trend…</source>
        <translation>趋势…</translation>
    </message>
    <message>
        <source>Recording stopped: cannot write %1</source>
        <translation>记录已停止：无法写入 %1</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>记录</translation>
    </message>
    <message>
        <source>Unknown mode (%1)</source>
        <translation>未知模式（%1）</translation>
    </message>
    <message>
        <source>Recording stopped: the port was closed</source>
        <translation>记录已停止：串口已关闭</translation>
    </message>
    <message>
        <source>Recording stopped: %1 rows in %2</source>
        <translation>记录已停止：%1 行，保存在 %2</translation>
    </message>
    <message>
        <source>Record the live values</source>
        <translation>记录实时数值</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>The live values cannot be recorded to %1</source>
        <translation>无法将实时数值记录到 %1</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>正在记录到 %1</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>停止记录</translation>
    </message>
    <message>
        <source>A bus scan is using the line: readings resume when it ends</source>
        <translation>总线扫描正在占用线路：扫描结束后恢复读取</translation>
    </message>
    <message>
        <source>Calibrations due</source>
        <translation>标定到期</translation>
    </message>
</context>
<context>
    <name>tiaoshichuangkou</name>
    <message>
        <source>The port is chosen on the communication settings page</source>
        <translation>串口在通讯设置页面中选择</translation>
    </message>
    <message>
        <source>The baud rate is chosen on the communication settings page</source>
        <translation>波特率在通讯设置页面中选择</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Sent %1 · answered %2 · refused %3 · dropped %4 · timed out %5</source>
        <translation>发送 %1 · 应答 %2 · 拒绝 %3 · 丢弃 %4 · 超时 %5</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please enter the appropriate data, separate each data with a space.</source>
        <translation>请输入正确的数据，各数据之间用空格分隔。</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>保存日志</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>文本文件 (*.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>日志无法保存到 %1：%2</translation>
    </message>
    <message>
        <source>The network gateway sets the baud rate, parity, data and stop bits</source>
        <translation>波特率、校验位、数据位和停止位由网络网关设定</translation>
    </message>
</context>
<context>
    <name>tongxunshezhi</name>
    <message>
        <source>Communication Settings</source>
        <translation>通讯设置</translation>
    </message>
    <message>
        <source>color: rgb(9, 154, 199);</source>
        <translation>color: rgb(9, 154, 199);</translation>
    </message>
    <message>
        <source>background-color: rgb(193, 230, 255);</source>
        <translation>background-color: rgb(193, 230, 255);</translation>
    </message>
    <message>
        <source>Serial port number:</source>
        <translation>串口号：</translation>
    </message>
    <message>
        <source>Baud rate:</source>
        <translation>波特率：</translation>
    </message>
    <message>
        <source>Slave address:</source>
        <translation>从机地址：</translation>
    </message>
    <message>
        <source>background-color: rgb(255, 255, 255);</source>
        <translation>background-color: rgb(255, 255, 255);</translation>
    </message>
    <message>
        <source>COM1</source>
        <translation>COM1</translation>
    </message>
    <message>
        <source>COM2</source>
        <translation>COM2</translation>
    </message>
    <message>
        <source>COM3</source>
        <translation>COM3</translation>
    </message>
    <message>
        <source>COM4</source>
        <translation>COM4</translation>
    </message>
    <message>
        <source>COM5</source>
        <translation>COM5</translation>
    </message>
    <message>
        <source>COM6</source>
        <translation>COM6</translation>
    </message>
    <message>
        <source>COM7</source>
        <translation>COM7</translation>
    </message>
    <message>
        <source>COM8</source>
        <translation>COM8</translation>
    </message>
    <message>
        <source>COM9</source>
        <translation>COM9</translation>
    </message>
    <message>
        <source>1200</source>
        <translation>1200</translation>
    </message>
    <message>
        <source>2400</source>
        <translation>2400</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>border-image: url(:/images/images/anniu1.png);</source>
        <translation>border-image: url(:/images/images/anniu1.png);</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>1000 module</source>
        <translation>1000 模块</translation>
    </message>
    <message>
        <source>Digital sensor</source>
        <translation>数字传感器</translation>
    </message>
    <message>
        <source>Module type:</source>
        <translation>模块类型：</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>background-color: rgb(101, 204, 240);</source>
        <translation>background-color: rgb(101, 204, 240);</translation>
    </message>
    <message>
        <source>Please open the serial port first and then click the read button</source>
        <translation>请先打开串口，再点击“读取”按钮</translation>
    </message>
    <message>
        <source>The slave address exceeds the range</source>
        <translation>从机地址超出范围</translation>
    </message>
    <message>
        <source>Please fill in a whole number from 1 to 247</source>
        <translation>请填写 1～247 的整数</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Please set the slave address to be consistent with the lower machine and click the read button</source>
        <translation>请将从机地址设为与下位机一致，然后点击“读取”按钮</translation>
    </message>
    <message>
        <source>Please click the read button</source>
        <translation>请点击“读取”按钮</translation>
    </message>
    <message>
        <source>Please select the module type first and then open the serial port</source>
        <translation>请先选择模块类型，再打开串口</translation>
    </message>
    <message>
        <source>Reading...</source>
        <translation>正在读取…</translation>
    </message>
    <message>
        <source>Reading the baud rate and slave address of the lower computer...</source>
        <translation>正在读取下位机的波特率和从机地址…</translation>
    </message>
    <message>
        <source>Read failed</source>
        <translation>读取失败</translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation>正在写入…</translation>
    </message>
    <message>
        <source>The serial port was disconnected</source>
        <translation>串口已断开</translation>
    </message>
    <message>
        <source>Please make sure to click the read button after opening the serial port successfully</source>
        <translation>串口打开成功后，请务必点击“读取”按钮</translation>
    </message>
    <message>
        <source>Failed to write slave address</source>
        <translation>从机地址写入失败</translation>
    </message>
    <message>
        <source>Information modified successfully</source>
        <translation>信息修改成功</translation>
    </message>
    <message>
        <source>Reading successfully, normal communication with the lower-computer</source>
        <translation>读取成功，与下位机通讯正常</translation>
    </message>
    <message>
        <source>Information modified failed!</source>
        <translation>信息修改失败！</translation>
    </message>
    <message>
        <source>Scan bus…</source>
        <translation>扫描总线…</translation>
    </message>
    <message>
        <source>The network gateway sets the line's baud rate, parity, data and stop bits; this box shows and writes the probe's own baud rate</source>
        <translation>线路的波特率、校验位、数据位和停止位由网络网关设定；此框显示并写入探头自身的波特率</translation>
    </message>
    <message>
        <source>A serial port, or a network gateway as tcp://HOST:PORT</source>
        <translation>串口，或以 tcp://主机:端口 表示的网络网关</translation>
    </message>
    <message>
        <source>Connected to the network gateway %1, which sets the baud rate. %2</source>
        <translation>已连接网络网关 %1，波特率由网关设定。%2</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>正在连接 %1…</translation>
    </message>
</context>
<context>
    <name>yali_canshushezhi</name>
    <message>
        <source>The live page shows the depth as the probe&apos;s pressure reading times this factor.</source>
        <translation>实时显示页面的深度 = 探头的压力读数 × 此系数。</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Parameter settings</source>
        <translation>参数设置</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Pressure depth conversion factor:</source>
        <translation>压力-深度换算系数：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Parameter setting read completed</source>
        <translation>参数读取完成</translation>
    </message>
    <message>
        <source>Parameter setting written failed</source>
        <translation>参数写入失败</translation>
    </message>
    <message>
        <source>Parameter setting written successfully</source>
        <translation>参数写入成功</translation>
    </message>
    <message>
        <source>The pressure depth conversion factor exceeds the range</source>
        <translation>压力-深度换算系数超出范围</translation>
    </message>
</context>
<context>
    <name>zhujiemian</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Communication Status：</source>
        <translation>通讯状态：</translation>
    </message>
    <message>
        <source>Combined multi-parameter upper computer
setting &amp; calibration software</source>
        <translation>组合式多参数上位机设置与标定软件</translation>
    </message>
    <message>
        <source>Velmora Instruments Co., Ltd.</source>
        <translation>Velmora 仪器有限公司</translation>
    </message>
    <message>
        <source>V1.0</source>
        <translation>V1.0</translation>
    </message>
    <message>
        <source>Combined multi-parameter upper computer setting &amp; calibration software</source>
        <translation>组合式多参数上位机设置与标定软件</translation>
    </message>
    <message>
        <source>F12: serial debugging assistant</source>
        <translation>F12：串口调试助手</translation>
    </message>
    <message>
        <source>Communication status lamp</source>
        <translation>通讯状态指示灯</translation>
    </message>
</context>
<context>
    <name>zhuodu_canshushezhi</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Parameter settings</source>
        <translation>参数设置</translation>
    </message>
    <message>
        <source>Main unit of measurement:</source>
        <translation>主测量单位：</translation>
    </message>
    <message>
        <source>Cleaning time:</source>
        <translation>清洁间隔：</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Wiper status:</source>
        <translation>雨刷状态：</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>偏移量：</translation>
    </message>
    <message>
        <source>NTU</source>
        <translation>NTU</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Scrape the lens</source>
        <translation>刮洗镜头</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Data reading...</source>
        <translation>正在读取数据…</translation>
    </message>
    <message>
        <source>Data read failed</source>
        <translation>数据读取失败</translation>
    </message>
    <message>
        <source>Parameter setting read successfully</source>
        <translation>参数读取成功</translation>
    </message>
    <message>
        <source>Data writing...</source>
        <translation>正在写入数据…</translation>
    </message>
    <message>
        <source>Parameter setting written successfully</source>
        <translation>参数写入成功</translation>
    </message>
    <message>
        <source>Parameter setting written failed</source>
        <translation>参数写入失败</translation>
    </message>
    <message>
        <source>Factory reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Restore the probe&apos;s factory settings?</source>
        <translation>将探头恢复出厂设置？</translation>
    </message>
    <message>
        <source>Under factory reset...</source>
        <translation>正在恢复出厂设置…</translation>
    </message>
    <message>
        <source>Reset successfully</source>
        <translation>复位成功</translation>
    </message>
    <message>
        <source>Reset failed</source>
        <translation>复位失败</translation>
    </message>
    <message>
        <source>Wiping the lens...</source>
        <translation>正在刮洗镜头…</translation>
    </message>
    <message>
        <source>Reading Wiper status...</source>
        <translation>正在读取雨刷状态…</translation>
    </message>
    <message>
        <source>Wiper status reading completed</source>
        <translation>雨刷状态读取完成</translation>
    </message>
    <message>
        <source>Reset successfully; parameters read again</source>
        <translation>恢复成功；已重新读取参数</translation>
    </message>
    <message>
        <source>Reset successfully; reading the parameters again failed</source>
        <translation>恢复成功；重新读取参数失败</translation>
    </message>
    <message>
        <source>Parameter setting read; the probe reports an unknown measuring mode (%1)</source>
        <translation>参数已读取；探头报告未知测量模式（%1）</translation>
    </message>
    <message>
        <source>Unknown measuring mode</source>
        <translation>未知测量模式</translation>
    </message>
    <message>
        <source>The probe reports an unknown measuring mode (%1). Choose turbidity or suspended solids on the module attributes page first.</source>
        <translation>探头报告未知测量模式（%1）。请先在模块属性页选择浊度或悬浮物。</translation>
    </message>
</context>
<context>
    <name>zhuodu_jiaozhun</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Turbidity calibration</source>
        <translation>浊度标定</translation>
    </message>
    <message>
        <source>Electronic zero calibration</source>
        <translation>电子零点标定</translation>
    </message>
    <message>
        <source>Enter into calibration</source>
        <translation>进入标定</translation>
    </message>
    <message>
        <source>Calibration method:</source>
        <translation>标定方法：</translation>
    </message>
    <message>
        <source>Suspended solids calibration</source>
        <translation>悬浮物标定</translation>
    </message>
    <message>
        <source>Number of calibration points:</source>
        <translation>标定点数：</translation>
    </message>
    <message>
        <source>One point calibration</source>
        <translation>一点标定</translation>
    </message>
    <message>
        <source>Two point calibration</source>
        <translation>两点标定</translation>
    </message>
    <message>
        <source>Three point calibration</source>
        <translation>三点标定</translation>
    </message>
    <message>
        <source>Four point calibration</source>
        <translation>四点标定</translation>
    </message>
    <message>
        <source>Five point calibration</source>
        <translation>五点标定</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Calibration points:</source>
        <translation>标定点：</translation>
    </message>
    <message>
        <source>First point</source>
        <translation>第一点</translation>
    </message>
    <message>
        <source>Measured value:</source>
        <translation>测量值：</translation>
    </message>
    <message>
        <source>mg/L</source>
        <translation>mg/L</translation>
    </message>
    <message>
        <source>Suspended solids reading</source>
        <translation>读取悬浮物</translation>
    </message>
    <message>
        <source>Standard liquid value:</source>
        <translation>标准液值：</translation>
    </message>
    <message>
        <source>Suspended solids confirmation</source>
        <translation>悬浮物确认</translation>
    </message>
    <message>
        <source>Calibration results:</source>
        <translation>标定结果：</translation>
    </message>
    <message>
        <source>Standard solution calibration</source>
        <translation>标准溶液标定</translation>
    </message>
    <message>
        <source>NTU</source>
        <translation>NTU</translation>
    </message>
    <message>
        <source>Standard solution read</source>
        <translation>读取标准溶液</translation>
    </message>
    <message>
        <source>Standard solution</source>
        <translation>标准溶液</translation>
    </message>
    <message>
        <source>Click on the previous step to enter the calibration setting interface</source>
        <translation>点击“上一页”进入标定设置界面</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Second point</source>
        <translation>第二点</translation>
    </message>
    <message>
        <source>Third point</source>
        <translation>第三点</translation>
    </message>
    <message>
        <source>Fourth point</source>
        <translation>第四点</translation>
    </message>
    <message>
        <source>Fifth point</source>
        <translation>第五点</translation>
    </message>
    <message>
        <source>User calibration is initializing...</source>
        <translation>用户标定正在初始化…</translation>
    </message>
    <message>
        <source>User calibration is initialized successfully</source>
        <translation>用户标定初始化成功</translation>
    </message>
    <message>
        <source>Calibrating...</source>
        <translation>正在标定…</translation>
    </message>
    <message>
        <source>Exiting calibration...</source>
        <translation>正在退出标定…</translation>
    </message>
    <message>
        <source>Calibration task ended</source>
        <translation>标定任务已结束</translation>
    </message>
    <message>
        <source>Suspended solids calibration is initializing...</source>
        <translation>悬浮物标定正在初始化…</translation>
    </message>
    <message>
        <source>Suspended solids calibration initialization completed</source>
        <translation>悬浮物标定初始化完成</translation>
    </message>
    <message>
        <source>The probe reports in %1; this calibration is in %2</source>
        <translation>探头以 %1 报告；本次标定单位为 %2</translation>
    </message>
    <message>
        <source>Not calibrated: cancelled</source>
        <translation>未标定：已取消</translation>
    </message>
    <message>
        <source>&amp;Details…</source>
        <translation>详情(&amp;D)…</translation>
    </message>
    <message>
        <source>Who calibrates, the probe&apos;s serial number and the standard solutions&apos; lots</source>
        <translation>标定人、探头序列号和标准溶液批号</translation>
    </message>
</context>
<context>
    <name>CalibrationHistory</name>
    <message>
        <source>alkaline</source>
        <translation>碱性</translation>
    </message>
    <message>
        <source>neutral</source>
        <translation>中性</translation>
    </message>
    <message>
        <source>acid</source>
        <translation>酸性</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>零点</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>known concentration</source>
        <translation>已知浓度</translation>
    </message>
    <message>
        <source>electronic zero</source>
        <translation>电子零点</translation>
    </message>
    <message>
        <source>standard solution</source>
        <translation>标准液</translation>
    </message>
    <message>
        <source>point</source>
        <translation>标定点</translation>
    </message>
    <message>
        <source>evaluation</source>
        <translation>性能评估</translation>
    </message>
    <message>
        <source>Successfully calibrated</source>
        <translation>标定成功</translation>
    </message>
    <message>
        <source>Calibration history</source>
        <translation>标定记录</translation>
    </message>
    <message>
        <source>&amp;Sensor:</source>
        <translation>传感器(&amp;S):</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>传感器</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>刷新(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Export CSV…</source>
        <translation>导出 CSV(&amp;E)…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>Calibration records</source>
        <translation>标定记录列表</translation>
    </message>
    <message>
        <source>All sensors</source>
        <translation>全部传感器</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>ORP</source>
        <translation>ORP</translation>
    </message>
    <message>
        <source>Dissolved oxygen</source>
        <translation>溶解氧</translation>
    </message>
    <message>
        <source>Turbidity</source>
        <translation>浊度</translation>
    </message>
    <message>
        <source>Suspended solids</source>
        <translation>悬浮物</translation>
    </message>
    <message>
        <source>The calibration records could not be read: %1</source>
        <translation>无法读取标定记录：%1</translation>
    </message>
    <message>
        <source>No calibration has been recorded yet</source>
        <translation>尚无标定记录</translation>
    </message>
    <message numerus="yes">
        <source>%n calibration record(s)</source>
        <translation>
            <numerusform>共 %n 条标定记录</numerusform>
        </translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>导出 CSV</translation>
    </message>
    <message>
        <source>The records could not be written to %1: %2</source>
        <translation>无法将记录写入 %1：%2</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) exported to %1</source>
        <translation>
            <numerusform>已将 %n 条记录导出到 %1</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV 文件 (*.csv);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Save the selected calibration as a one-page PDF report</source>
        <translation>将所选标定保存为单页 PDF 报告</translation>
    </message>
    <message>
        <source>Re&amp;port…</source>
        <translation>报告(&amp;P)…</translation>
    </message>
    <message>
        <source>Record check</source>
        <translation>记录校验</translation>
    </message>
    <message>
        <source>Calibrations due</source>
        <translation>标定到期</translation>
    </message>
    <message>
        <source>The calibration record could not be checked: %1</source>
        <translation>无法校验标定记录：%1</translation>
    </message>
    <message>
        <source>%1 (corrected by row %2)</source>
        <translation>%1（已由第 %2 行更正）</translation>
    </message>
    <message>
        <source>Add a row that corrects the selected one; the selected row stays as it was written</source>
        <translation>添加一行以更正所选行；所选行保持原样</translation>
    </message>
    <message>
        <source>C&amp;orrect…</source>
        <translation>更正(&amp;O)…</translation>
    </message>
    <message>
        <source>Correct a record</source>
        <translation>更正记录</translation>
    </message>
    <message>
        <source>The correction could not be kept: %1</source>
        <translation>无法保存更正：%1</translation>
    </message>
    <message>
        <source>Row %1 was not corrected</source>
        <translation>第 %1 行未更正</translation>
    </message>
    <message>
        <source>Row %1 corrected by row %2</source>
        <translation>第 %1 行已由第 %2 行更正</translation>
    </message>
    <message>
        <source>Row %1 stays as it was written. The correction is a new row that names it, with the reason and who corrected it.</source>
        <translation>第 %1 行保持原样。更正是新的一行，注明所更正的行、原因和更正人。</translation>
    </message>
    <message>
        <source>&amp;Reason:</source>
        <translation>原因(&amp;R)：</translation>
    </message>
    <message>
        <source>Corrected &amp;by:</source>
        <translation>更正人(&amp;B)：</translation>
    </message>
    <message>
        <source>Res&amp;ult:</source>
        <translation>结果(&amp;U)：</translation>
    </message>
    <message>
        <source>&amp;Verdict:</source>
        <translation>判定(&amp;V)：</translation>
    </message>
    <message>
        <source>&amp;Note:</source>
        <translation>备注(&amp;N)：</translation>
    </message>
</context>
<context>
    <name>CalibrationRecord</name>
    <message>
        <source>the store is not open</source>
        <translation>本地数据库未打开</translation>
    </message>
    <message>
        <source>Time (UTC)</source>
        <translation>时间 (UTC)</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>传感器</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>标定点</translation>
    </message>
    <message>
        <source>Entered</source>
        <translation>输入值</translation>
    </message>
    <message>
        <source>Register written</source>
        <translation>写入寄存器值</translation>
    </message>
    <message>
        <source>Register read back</source>
        <translation>回读寄存器值</translation>
    </message>
    <message>
        <source>Temperature (°C)</source>
        <translation>温度 (°C)</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Slope (mV/pH)</source>
        <translation>斜率 (mV/pH)</translation>
    </message>
    <message>
        <source>Zero point (mV)</source>
        <translation>零点 (mV)</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>百分比</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>行号</translation>
    </message>
    <message>
        <source>Calibrated by</source>
        <translation>标定人</translation>
    </message>
    <message>
        <source>Probe serial</source>
        <translation>探头序列号</translation>
    </message>
    <message>
        <source>Probe name</source>
        <translation>探头名称</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Solution lot</source>
        <translation>标液批号</translation>
    </message>
    <message>
        <source>Solution expiry</source>
        <translation>标液有效期</translation>
    </message>
    <message>
        <source>Expired solution</source>
        <translation>过期标液</translation>
    </message>
    <message>
        <source>As found</source>
        <translation>标定前</translation>
    </message>
    <message>
        <source>Limits</source>
        <translation>验收限</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <source>Check standard</source>
        <translation>核查标液</translation>
    </message>
    <message>
        <source>Next due</source>
        <translation>下次到期</translation>
    </message>
    <message>
        <source>Corrects row</source>
        <translation>更正行</translation>
    </message>
    <message>
        <source>Correction reason</source>
        <translation>更正原因</translation>
    </message>
    <message>
        <source>Corrected by row</source>
        <translation>被更正于行</translation>
    </message>
    <message>
        <source>Chain hash</source>
        <translation>链哈希</translation>
    </message>
    <message>
        <source>its table calibrations has no column %1</source>
        <translation>其 calibrations 表缺少列 %1</translation>
    </message>
    <message>
        <source>Chain broken: %1</source>
        <translation>记录链已断开：%1</translation>
    </message>
    <message numerus="yes">
        <source>%n records from an earlier version, not yet chained (the program adds the chain at its next start)</source>
        <translation>
            <numerusform>%n 条旧版本记录，尚未成链（程序下次启动时建立记录链）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n records, chain intact</source>
        <translation>
            <numerusform>%n 条记录，记录链完好</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalibrationRecorder</name>
    <message>
        <source>Calibration record</source>
        <translation>标定记录</translation>
    </message>
    <message>
        <source>The calibration record could not be saved: %1
The calibration itself is done; only its row in the calibration history is missing.</source>
        <translation>标定记录无法保存：%1
标定本身已完成，只是标定记录中缺少这一条。</translation>
    </message>
    <message>
        <source>The calibration records cannot be kept in this run: the local settings file could not be used.
The calibration itself is done; only its row in the calibration history is missing.</source>
        <translation>本次运行无法保存标定记录：本地设置文件无法使用。
标定本身已完成，只是标定记录中缺少这一条。</translation>
    </message>
</context>
<context>
    <name>StabilityLabel</name>
    <message>
        <source>Stable</source>
        <translation>稳定</translation>
    </message>
    <message>
        <source>Settling…</source>
        <translation>稳定中…</translation>
    </message>
</context>
<context>
    <name>CalibrationReport</name>
    <message>
        <source>the report has no page</source>
        <translation>报告没有页面</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>程序</translation>
    </message>
    <message>
        <source>Date and time (local)</source>
        <translation>日期时间（本地）</translation>
    </message>
    <message>
        <source>Date and time (UTC)</source>
        <translation>日期时间（UTC）</translation>
    </message>
    <message>
        <source>Probe address</source>
        <translation>探头地址</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>传感器</translation>
    </message>
    <message>
        <source>Calibration points</source>
        <translation>标定点</translation>
    </message>
    <message>
        <source>Buffer (pH)</source>
        <translation>缓冲液（pH）</translation>
    </message>
    <message>
        <source>mV</source>
        <translation>mV</translation>
    </message>
    <message>
        <source>not recorded</source>
        <translation>无记录</translation>
    </message>
    <message>
        <source>Calibration temperature</source>
        <translation>标定温度</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>Zero point (pH 7.00)</source>
        <translation>零点（pH 7.00）</translation>
    </message>
    <message>
        <source>Percentage of the theoretical slope</source>
        <translation>理论斜率百分比</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>性能评价</translation>
    </message>
    <message numerus="yes">
        <source>%n more row(s) of this session are in the calibration history.</source>
        <translation>
            <numerusform>本次标定另有 %n 条记录，见标定记录。</numerusform>
        </translation>
    </message>
    <message>
        <source>Calibration steps</source>
        <translation>标定步骤</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Calibration report</source>
        <translation>标定报告</translation>
    </message>
    <message>
        <source>Calibrated by</source>
        <translation>标定人</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>签名</translation>
    </message>
    <message>
        <source>the PDF could not be started</source>
        <translation>无法创建 PDF</translation>
    </message>
    <message>
        <source>Save calibration report</source>
        <translation>保存标定报告</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>The report could not be written to %1: %2</source>
        <translation>无法将报告写入 %1：%2</translation>
    </message>
    <message>
        <source>The calibration report was saved to %1</source>
        <translation>标定报告已保存到 %1</translation>
    </message>
    <message>
        <source>lot %1</source>
        <translation>批号 %1</translation>
    </message>
    <message>
        <source>expires %1</source>
        <translation>有效期至 %1</translation>
    </message>
    <message>
        <source>Probe</source>
        <translation>探头</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Standard solution</source>
        <translation>标准溶液</translation>
    </message>
    <message>
        <source>As found</source>
        <translation>标定前</translation>
    </message>
    <message>
        <source>As left</source>
        <translation>标定后</translation>
    </message>
    <message>
        <source>Acceptance limits</source>
        <translation>验收限</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <source>Check standard</source>
        <translation>核查标液</translation>
    </message>
    <message>
        <source>Next calibration due</source>
        <translation>下次标定到期</translation>
    </message>
    <message>
        <source>Corrects row</source>
        <translation>更正行</translation>
    </message>
    <message>
        <source>Record row and chain hash</source>
        <translation>记录行与链哈希</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Reviewed by</source>
        <translation>审核人</translation>
    </message>
    <message>
        <source>Out of the plot's range, not drawn: %1</source>
        <translation>超出绘图范围，未绘制：%1</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>第 %1 行</translation>
    </message>
</context>
<context>
    <name>LiveRecorder</name>
    <message>
        <source>● REC %1 · 1 row</source>
        <translation>● 记录中 %1 · 1 行</translation>
    </message>
    <message>
        <source>● REC %1 · %2 rows</source>
        <translation>● 记录中 %1 · %2 行</translation>
    </message>
</context>
<context>
    <name>LiveTrend</name>
    <message>
        <source>Trend of the live values</source>
        <translation>实时数值趋势</translation>
    </message>
    <message>
        <source>&amp;Quantity:</source>
        <translation>测量量(&amp;Q)：</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>测量量</translation>
    </message>
    <message>
        <source>&amp;Span:</source>
        <translation>时间范围(&amp;S)：</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>时间范围</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>Trend plot</source>
        <translation>趋势图</translation>
    </message>
    <message>
        <source>Last 10 minutes</source>
        <translation>最近 10 分钟</translation>
    </message>
    <message>
        <source>Last hour</source>
        <translation>最近 1 小时</translation>
    </message>
    <message>
        <source>Last 24 hours</source>
        <translation>最近 24 小时</translation>
    </message>
    <message>
        <source>now</source>
        <translation>现在</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 小时</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>Suspended solids</source>
        <translation>悬浮物</translation>
    </message>
    <message>
        <source>Turbidity</source>
        <translation>浊度</translation>
    </message>
    <message>
        <source>Conductivity</source>
        <translation>电导率</translation>
    </message>
    <message>
        <source>TDS</source>
        <translation>TDS</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>pH</source>
        <translation>pH</translation>
    </message>
    <message>
        <source>ORP</source>
        <translation>ORP</translation>
    </message>
    <message>
        <source>Dissolved oxygen</source>
        <translation>溶解氧</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>饱和度</translation>
    </message>
    <message>
        <source>Oxygen partial pressure</source>
        <translation>氧分压</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Nothing read in this span yet</source>
        <translation>此时间范围内尚无读数</translation>
    </message>
    <message>
        <source>Readings in this span: %1</source>
        <translation>此时间范围内的读数：%1</translation>
    </message>
</context>
<context>
    <name>BusScan</name>
    <message>
        <source>answered, but refused the read (exception %1)</source>
        <translation>已应答，但拒绝了读取（异常 %1）</translation>
    </message>
    <message>
        <source>problem: an answer with a bad CRC (two probes answering at once?)</source>
        <translation>问题：应答的 CRC 校验错误（是否有两个探头同时应答？）</translation>
    </message>
    <message>
        <source>problem: address %1 answered instead</source>
        <translation>问题：地址 %1 代为应答</translation>
    </message>
    <message>
        <source>problem: an answer of the wrong form</source>
        <translation>问题：应答格式错误</translation>
    </message>
    <message>
        <source>the port was closed</source>
        <translation>串口已关闭</translation>
    </message>
    <message>
        <source>the read could not be sent</source>
        <translation>读取请求无法发送</translation>
    </message>
    <message>
        <source>the read was dropped</source>
        <translation>读取请求被丢弃</translation>
    </message>
</context>
<context>
    <name>BusScanDialog</name>
    <message>
        <source>Calibrate these probes…</source>
        <translation>标定这些探头…</translation>
    </message>
    <message>
        <source>Scan bus</source>
        <translation>扫描总线</translation>
    </message>
    <message>
        <source>Baud rate: 9600</source>
        <translation>波特率：9600</translation>
    </message>
    <message>
        <source>All rates (1200, 2400, 4800, 9600)</source>
        <translation>所有波特率（1200、2400、4800、9600）</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Every address from 1 to 247 is asked; the probes that answer are listed.</source>
        <translation>将依次询问地址 1 至 247，并列出所有应答的探头。</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>波特率</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>读数</translation>
    </message>
    <message>
        <source>Use this probe</source>
        <translation>使用此探头</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Baud rate: %1</source>
        <translation>波特率：%1</translation>
    </message>
    <message>
        <source>The serial port is not open, please set!</source>
        <translation>串口未打开，请设置！</translation>
    </message>
    <message>
        <source>Address %1 at %2 baud, about %3 s left</source>
        <translation>正在询问地址 %1（%2 波特），约剩 %3 秒</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Baud rate: set by the network gateway</source>
        <translation>波特率：由网络网关设定</translation>
    </message>
    <message>
        <source>Address %1, about %2 s left</source>
        <translation>正在询问地址 %1，约剩 %2 秒</translation>
    </message>
    <message>
        <source>the gateway's</source>
        <translation>网关设定</translation>
    </message>
    <message>
        <source>1 probe found</source>
        <translation>找到 1 个探头</translation>
    </message>
    <message>
        <source>%1 probes found</source>
        <translation>找到 %1 个探头</translation>
    </message>
    <message>
        <source>Scan cancelled: %1</source>
        <translation>扫描已取消：%1</translation>
    </message>
    <message>
        <source>Scan finished: %1</source>
        <translation>扫描完成：%1</translation>
    </message>
    <message>
        <source>Scan stopped at address %1: %2; %3</source>
        <translation>扫描在地址 %1 处中断：%2；%3</translation>
    </message>
    <message>
        <source>&amp;Wait per address:</source>
        <translation>每个地址等待(&amp;W)：</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> 毫秒</translation>
    </message>
    <message>
        <source>fitted to the rate</source>
        <translation>按波特率自动</translation>
    </message>
    <message>
        <source>Raise it for probes or gateways that answer slowly</source>
        <translation>探头或网关应答较慢时调大此值</translation>
    </message>
</context>
<context>
    <name>TcpLine</name>
    <message>
        <source>%1 contains a space</source>
        <translation>%1 含有空格</translation>
    </message>
    <message>
        <source>%1 does not name an IPv6 address in brackets</source>
        <translation>%1 的方括号中不是有效的 IPv6 地址</translation>
    </message>
    <message>
        <source>%1 has no port: write tcp://HOST:PORT</source>
        <translation>%1 缺少端口：请写成 tcp://主机:端口</translation>
    </message>
    <message>
        <source>%1: an IPv6 address goes in brackets, as tcp://[::1]:502</source>
        <translation>%1：IPv6 地址须放在方括号中，如 tcp://[::1]:502</translation>
    </message>
    <message>
        <source>%1 has no valid host name</source>
        <translation>%1 没有有效的主机名</translation>
    </message>
    <message>
        <source>%1: the port must be a number from 1 to 65535</source>
        <translation>%1：端口须为 1 到 65535 之间的数字</translation>
    </message>
    <message>
        <source>The connection to %1 was lost</source>
        <translation>与 %1 的连接已断开</translation>
    </message>
    <message>
        <source>%1 is not a tcp://HOST:PORT name</source>
        <translation>%1 不是 tcp://主机:端口 形式的名称</translation>
    </message>
    <message>
        <source>%1 refused the connection</source>
        <translation>%1 拒绝了连接</translation>
    </message>
    <message>
        <source>%1 did not answer within 3 s</source>
        <translation>%1 在 3 秒内无响应</translation>
    </message>
    <message>
        <source>the host %1 was not found</source>
        <translation>找不到主机 %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>Probe</name>
    <message>
        <source>No probe chosen yet</source>
        <translation>尚未选择探头</translation>
    </message>
    <message>
        <source>Probe at address %1</source>
        <translation>地址为 %1 的探头</translation>
    </message>
    <message>
        <source>Probe: SN %1 (address %2)</source>
        <translation>探头：序列号 %1（地址 %2）</translation>
    </message>
    <message>
        <source>Probe: SN %1, %2 (address %3)</source>
        <translation>探头：序列号 %1，%2（地址 %3）</translation>
    </message>
</context>
<context>
    <name>VerdictRules</name>
    <message>
        <source>within limits</source>
        <translation>在验收限内</translation>
    </message>
    <message>
        <source>outside limits: %1</source>
        <translation>超出验收限：%1</translation>
    </message>
    <message>
        <source>slope %1–%2 %, zero point ±%3 mV</source>
        <translation>斜率 %1–%2 %，零点 ±%3 mV</translation>
    </message>
    <message>
        <source>offset ±%1 mV</source>
        <translation>偏移 ±%1 mV</translation>
    </message>
    <message>
        <source>error ±%1 pH</source>
        <translation>误差 ±%1 pH</translation>
    </message>
    <message>
        <source>no slope</source>
        <translation>无斜率</translation>
    </message>
    <message>
        <source>slope %1 % &lt; %2 %</source>
        <translation>斜率 %1 % &lt; %2 %</translation>
    </message>
    <message>
        <source>slope %1 % &gt; %2 %</source>
        <translation>斜率 %1 % &gt; %2 %</translation>
    </message>
    <message>
        <source>no zero point</source>
        <translation>无零点</translation>
    </message>
    <message>
        <source>zero point %1 mV beyond ±%2 mV</source>
        <translation>零点 %1 mV 超出 ±%2 mV</translation>
    </message>
    <message>
        <source>no offset</source>
        <translation>无偏移</translation>
    </message>
    <message>
        <source>offset %1 mV beyond ±%2 mV</source>
        <translation>偏移 %1 mV 超出 ±%2 mV</translation>
    </message>
    <message>
        <source>no reading</source>
        <translation>无读数</translation>
    </message>
    <message>
        <source>error %1 pH beyond ±%2 pH</source>
        <translation>误差 %1 pH 超出 ±%2 pH</translation>
    </message>
</context>
<context>
    <name>CalibrationDue</name>
    <message>
        <source>%1 due in 1 day</source>
        <translation>%1 将于 1 天后到期</translation>
    </message>
    <message>
        <source>%1 due in %2 days</source>
        <translation>%1 将于 %2 天后到期</translation>
    </message>
    <message>
        <source>%1 due today</source>
        <translation>%1 今天到期</translation>
    </message>
    <message>
        <source>%1 overdue since %2</source>
        <translation>%1 已于 %2 逾期</translation>
    </message>
    <message>
        <source>d MMM</source>
        <comment>date format of an overdue date this year</comment>
        <translation>M月d日</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <comment>date format of an overdue date of another year</comment>
        <translation>yyyy年M月d日</translation>
    </message>
    <message>
        <source>address %1</source>
        <translation>地址 %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>CalibrationSession</name>
    <message>
        <source>"%1" is no date: type it as 2026-11-30.</source>
        <translation>“%1”不是日期：请按 2026-11-30 的格式输入。</translation>
    </message>
    <message>
        <source>%1, expired on %2. Calibrate anyway?</source>
        <translation>%1 已于 %2 过期。仍要标定吗？</translation>
    </message>
    <message>
        <source>%1, expires (yyyy-mm-dd):</source>
        <translation>%1，有效期至（yyyy-mm-dd）：</translation>
    </message>
    <message>
        <source>%1, lot %2, expired on %3. Calibrate anyway?</source>
        <translation>%1（批号 %2）已于 %3 过期。仍要标定吗？</translation>
    </message>
    <message>
        <source>%1, lot:</source>
        <translation>%1，批号：</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>姓名(&amp;N)：</translation>
    </message>
    <message>
        <source>&amp;Serial number:</source>
        <translation>序列号(&amp;S)：</translation>
    </message>
    <message>
        <source>Buffer %1</source>
        <translation>缓冲液 %1</translation>
    </message>
    <message>
        <source>Calibrated by</source>
        <translation>标定人</translation>
    </message>
    <message>
        <source>Expired solution</source>
        <translation>溶液已过期</translation>
    </message>
    <message>
        <source>Name or s&amp;ite:</source>
        <translation>名称或站点(&amp;I)：</translation>
    </message>
    <message>
        <source>ORP standard</source>
        <translation>ORP 标准液</translation>
    </message>
    <message>
        <source>Probe identity</source>
        <translation>探头身份</translation>
    </message>
    <message>
        <source>Standard solutions</source>
        <translation>标准溶液</translation>
    </message>
    <message>
        <source>Suspended-solids standard</source>
        <translation>悬浮物标准液</translation>
    </message>
    <message>
        <source>The lot and expiry date of each standard solution.</source>
        <translation>每种标准溶液的批号和有效期。</translation>
    </message>
    <message>
        <source>The name could not be kept for the next run: %1</source>
        <translation>姓名未能保存以供下次使用：%1</translation>
    </message>
    <message>
        <source>The serial number could not be kept: %1</source>
        <translation>序列号未能保存：%1</translation>
    </message>
    <message>
        <source>The solutions could not be kept: %1</source>
        <translation>标准溶液信息未能保存：%1</translation>
    </message>
    <message>
        <source>Turbidity standard</source>
        <translation>浊度标准液</translation>
    </message>
    <message>
        <source>Type the serial number printed on the probe at address %1 on %2 (a name or site may go beside it).</source>
        <translation>请输入 %2 上地址为 %1 的探头上印的序列号（可另填名称或站点）。</translation>
    </message>
    <message>
        <source>Who calibrates? The name goes into every calibration record.</source>
        <translation>由谁标定？该姓名将写入每条标定记录。</translation>
    </message>
</context>
<context>
    <name>StabilityRules</name>
    <message>
        <source>settling</source>
        <translation>稳定中</translation>
    </message>
    <message>
        <source>not in %1 yet</source>
        <translation>尚未在%1 中</translation>
    </message>
    <message>
        <source>stable</source>
        <translation>已稳定</translation>
    </message>
    <message>
        <source>not stable after %1 min</source>
        <translation>%1 分钟后仍未稳定</translation>
    </message>
    <message>
        <source>not stable after %1 s</source>
        <translation>%1 秒后仍未稳定</translation>
    </message>
    <message>
        <source>%1 mV, drift %2 mV over %3 s; criterion %4 mV over %3 s</source>
        <translation>%1 mV，%3 秒内漂移 %2 mV；判据 %3 秒内 %4 mV</translation>
    </message>
</context>
<context>
    <name>LimitsRules</name>
    <message>
        <source>Slope minimum</source>
        <translation>斜率下限</translation>
    </message>
    <message>
        <source>Slope maximum</source>
        <translation>斜率上限</translation>
    </message>
    <message>
        <source>Zero point</source>
        <translation>零点</translation>
    </message>
    <message>
        <source>ORP offset</source>
        <translation>ORP 偏移</translation>
    </message>
    <message>
        <source>Check standard</source>
        <translation>核查标准</translation>
    </message>
    <message>
        <source>pH interval</source>
        <translation>pH 标定周期</translation>
    </message>
    <message>
        <source>ORP interval</source>
        <translation>ORP 标定周期</translation>
    </message>
    <message>
        <source>Dissolved-oxygen interval</source>
        <translation>溶解氧标定周期</translation>
    </message>
    <message>
        <source>Turbidity interval</source>
        <translation>浊度标定周期</translation>
    </message>
    <message>
        <source>Suspended-solids interval</source>
        <translation>悬浮物标定周期</translation>
    </message>
    <message>
        <source>Drift</source>
        <translation>漂移</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>时间窗</translation>
    </message>
    <message>
        <source>Longest wait</source>
        <translation>最长等待</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number.</source>
        <translation>%1：“%2”不是数字。</translation>
    </message>
    <message>
        <source>%1 must be above zero.</source>
        <translation>%1 必须大于零。</translation>
    </message>
    <message>
        <source>%1 must be no more than %2.</source>
        <translation>%1 不能超过 %2。</translation>
    </message>
    <message>
        <source>%1 must be a whole number.</source>
        <translation>%1 必须是整数。</translation>
    </message>
    <message>
        <source>The slope&apos;s minimum (%1 %) must be below its maximum (%2 %).</source>
        <translation>斜率下限（%1 %）必须小于上限（%2 %）。</translation>
    </message>
    <message>
        <source>The longest wait (%1 min) must be no shorter than the window (%2 s).</source>
        <translation>最长等待（%1 分钟）不能短于时间窗（%2 秒）。</translation>
    </message>
</context>
<context>
    <name>LimitsDialog</name>
    <message>
        <source>Limits and intervals</source>
        <translation>限值与周期</translation>
    </message>
    <message>
        <source>The limits every calibration is judged against, when each sensor is due again, and when a point counts as stable. Each figure is kept until changed here.</source>
        <translation>每次标定据以判定的限值、各传感器的下次标定周期，以及标定点视为稳定的条件。各数值保存至在此修改为止。</translation>
    </message>
    <message>
        <source>Acceptance limits</source>
        <translation>验收限值</translation>
    </message>
    <message>
        <source>pH slope mi&amp;nimum (% of theoretical):</source>
        <translation>pH 斜率下限（理论值的 %）(&amp;N)：</translation>
    </message>
    <message>
        <source>pH slope ma&amp;ximum (% of theoretical):</source>
        <translation>pH 斜率上限（理论值的 %）(&amp;X)：</translation>
    </message>
    <message>
        <source>pH &amp;zero point within ± (mV):</source>
        <translation>pH 零点允差 ±（mV）(&amp;Z)：</translation>
    </message>
    <message>
        <source>&amp;ORP offset within ± (mV):</source>
        <translation>ORP 偏移允差 ±（mV）(&amp;O)：</translation>
    </message>
    <message>
        <source>C&amp;heck standard within ± (pH):</source>
        <translation>核查标准允差 ±（pH）(&amp;H)：</translation>
    </message>
    <message>
        <source>Calibration due after (days)</source>
        <translation>标定周期（天）</translation>
    </message>
    <message>
        <source>&amp;pH:</source>
        <translation>pH(&amp;P)：</translation>
    </message>
    <message>
        <source>O&amp;RP:</source>
        <translation>ORP(&amp;R)：</translation>
    </message>
    <message>
        <source>&amp;Dissolved oxygen:</source>
        <translation>溶解氧(&amp;D)：</translation>
    </message>
    <message>
        <source>&amp;Turbidity:</source>
        <translation>浊度(&amp;T)：</translation>
    </message>
    <message>
        <source>&amp;Suspended solids:</source>
        <translation>悬浮物(&amp;S)：</translation>
    </message>
    <message>
        <source>A point is accepted by itself when stable</source>
        <translation>读数稳定时自动采用标定点</translation>
    </message>
    <message>
        <source>Dri&amp;ft at most (mV):</source>
        <translation>漂移不超过（mV）(&amp;F)：</translation>
    </message>
    <message>
        <source>over a &amp;window of (s):</source>
        <translation>时间窗（秒）(&amp;W)：</translation>
    </message>
    <message>
        <source>lon&amp;gest wait (min):</source>
        <translation>最长等待（分钟）(&amp;G)：</translation>
    </message>
    <message>
        <source>The limits and intervals could not be kept: %1</source>
        <translation>无法保存限值与周期：%1</translation>
    </message>
</context>
<context>
    <name>DetailsDialog</name>
    <message>
        <source>Calibration details</source>
        <translation>标定信息</translation>
    </message>
    <message>
        <source>Who calibrates, which probe and with which solutions: each goes into every record row from now on.</source>
        <translation>标定人员、探头及所用标准溶液：此后每条记录都会包含这些信息。</translation>
    </message>
    <message>
        <source>Calibrated by:</source>
        <translation>标定人：</translation>
    </message>
    <message>
        <source>Probe:</source>
        <translation>探头：</translation>
    </message>
    <message>
        <source>Solutions:</source>
        <translation>标准溶液：</translation>
    </message>
    <message>
        <source>&amp;Name…</source>
        <translation>姓名(&amp;N)…</translation>
    </message>
    <message>
        <source>&amp;Probe…</source>
        <translation>探头(&amp;P)…</translation>
    </message>
    <message>
        <source>&amp;Solutions…</source>
        <translation>标准溶液(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;Limits and intervals…</source>
        <translation>限值与周期(&amp;L)…</translation>
    </message>
    <message>
        <source>not given yet</source>
        <translation>尚未填写</translation>
    </message>
    <message>
        <source>lot %1</source>
        <translation>批号 %1</translation>
    </message>
    <message>
        <source>expires %1</source>
        <translation>有效期至 %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>no lot given</source>
        <translation>未填写批号</translation>
    </message>
    <message>
        <source>none on this page</source>
        <translation>本页无</translation>
    </message>
</context>
<context>
    <name>CheckStandardRules</name>
    <message>
        <source>Type the pH value printed on the buffer.</source>
        <translation>请输入缓冲液标签上的 pH 值。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no pH value: type it as 7.00.</source>
        <translation>“%1”不是 pH 值：请按 7.00 的格式输入。</translation>
    </message>
    <message>
        <source>A buffer&apos;s pH lies between 0 and 14, not %1.</source>
        <translation>缓冲液的 pH 应在 0 到 14 之间，不能是 %1。</translation>
    </message>
    <message>
        <source>A buffer&apos;s pH has at most two decimals, not %1.</source>
        <translation>缓冲液的 pH 最多两位小数，不能是 %1。</translation>
    </message>
    <message>
        <source>Buffer %1: pH %2, error %3 pH, %4</source>
        <translation>缓冲液 %1：pH %2，误差 %3 pH，%4</translation>
    </message>
    <message>
        <source>Buffer %1: no pH reading, %2</source>
        <translation>缓冲液 %1：无 pH 读数，%2</translation>
    </message>
    <message>
        <source>error %1 pH</source>
        <translation>误差 %1 pH</translation>
    </message>
    <message>
        <source>no reading</source>
        <translation>无读数</translation>
    </message>
</context>
<context>
    <name>CalibrationCorrection</name>
    <message>
        <source>Only a row kept in the record can be corrected.</source>
        <translation>只能更正已保存在记录中的行。</translation>
    </message>
    <message>
        <source>The row that starts the chain is no calibration: there is nothing in it to correct.</source>
        <translation>链的起始行不是标定记录，无可更正。</translation>
    </message>
    <message>
        <source>Say why the row is corrected.</source>
        <translation>请说明更正的原因。</translation>
    </message>
    <message>
        <source>Say who corrects the row.</source>
        <translation>请填写更正人。</translation>
    </message>
    <message>
        <source>A row keeps a result: type what it should read.</source>
        <translation>记录必须有结果：请输入更正后的结果。</translation>
    </message>
    <message>
        <source>Nothing is corrected: change the result or the verdict, or add a note.</source>
        <translation>没有任何更正：请修改结果或判定，或添加备注。</translation>
    </message>
    <message>
        <source>%1 (note: %2)</source>
        <translation>%1（备注：%2）</translation>
    </message>
</context>
<context>
    <name>AsFoundRules</name>
    <message>
        <source>unknown (%1)</source>
        <translation>未知（%1）</translation>
    </message>
    <message>
        <source>unknown (the answer was too short)</source>
        <translation>未知（应答过短）</translation>
    </message>
</context>
<context>
    <name>BatchCalibration</name>
    <message>
        <source>the ORP standard (%1 mV)</source>
        <translation>ORP 标准液（%1 mV）</translation>
    </message>
    <message>
        <source>buffer %1</source>
        <translation>缓冲液 %1</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>reading…</source>
        <translation>读取中…</translation>
    </message>
    <message>
        <source>writing…</source>
        <translation>写入中…</translation>
    </message>
    <message>
        <source>written and held</source>
        <translation>已写入并保持</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>Failed to write temperature value</source>
        <translation>温度值写入失败</translation>
    </message>
    <message>
        <source>Successfully calibrated</source>
        <translation>标定成功</translation>
    </message>
    <message>
        <source>Calibration failed</source>
        <translation>标定失败</translation>
    </message>
    <message>
        <source>Calibration failed: the probe holds %1, not %2</source>
        <translation>标定失败：探头保存的是 %1，而不是 %2</translation>
    </message>
    <message>
        <source>nothing readable</source>
        <translation>无可读数据</translation>
    </message>
</context>
<context>
    <name>BatchReport</name>
    <message>
        <source>skipped</source>
        <translation>已跳过</translation>
    </message>
    <message>
        <source>Batch calibration report: pH</source>
        <translation>批量标定报告：pH</translation>
    </message>
    <message>
        <source>Batch calibration report: ORP</source>
        <translation>批量标定报告：ORP</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>程序</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>日期和时间</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Calibrated by</source>
        <translation>标定人</translation>
    </message>
    <message>
        <source>Buffers</source>
        <translation>缓冲液</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准液</translation>
    </message>
    <message>
        <source>Accepted when stable</source>
        <translation>稳定时接受</translation>
    </message>
    <message>
        <source>drift within %1 mV over %2 s, at most %3 min</source>
        <translation>%2 秒内漂移不超过 %1 mV，最长 %3 分钟</translation>
    </message>
    <message>
        <source>Probes</source>
        <translation>探头</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Probe</source>
        <translation>探头</translation>
    </message>
    <message>
        <source>Slope (mV/pH)</source>
        <translation>斜率 (mV/pH)</translation>
    </message>
    <message>
        <source>Zero point (mV)</source>
        <translation>零点 (mV)</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>百分比</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <source>Offset (mV)</source>
        <translation>偏移 (mV)</translation>
    </message>
    <message>
        <source>%1 of %2 probes within limits</source>
        <translation>%2 个探头中 %1 个在限值内</translation>
    </message>
    <message>
        <source>Reviewed by</source>
        <translation>审核人</translation>
    </message>
</context>
<context>
    <name>BatchWindow</name>
    <message>
        <source>Batch calibration</source>
        <translation>批量标定</translation>
    </message>
    <message>
        <source>No probe is left to calibrate: retry a failed one, or close.</source>
        <translation>已没有可标定的探头：请重试失败的探头，或关闭。</translation>
    </message>
    <message>
        <source>Stop the batch calibration? What was written stays written and recorded; the points still to come are not calibrated.</source>
        <translation>停止批量标定？已写入的保持写入并已记录；尚未进行的标定点不会标定。</translation>
    </message>
    <message>
        <source>Se&amp;nsor:</source>
        <translation>传感器(&amp;N):</translation>
    </message>
    <message>
        <source>pH, three points</source>
        <translation>pH，三点</translation>
    </message>
    <message>
        <source>ORP offset</source>
        <translation>ORP 偏移</translation>
    </message>
    <message>
        <source>A&amp;ddresses:</source>
        <translation>地址(&amp;D):</translation>
    </message>
    <message>
        <source>1, 5, 9 (1-247)</source>
        <translation>1, 5, 9 (1-247)</translation>
    </message>
    <message>
        <source>&amp;Buffers:</source>
        <translation>缓冲液(&amp;B):</translation>
    </message>
    <message>
        <source>10.00</source>
        <translation>10.00</translation>
    </message>
    <message>
        <source>9.18</source>
        <translation>9.18</translation>
    </message>
    <message>
        <source>7.00</source>
        <translation>7.00</translation>
    </message>
    <message>
        <source>6.86</source>
        <translation>6.86</translation>
    </message>
    <message>
        <source>4.01</source>
        <translation>4.01</translation>
    </message>
    <message>
        <source>4.00</source>
        <translation>4.00</translation>
    </message>
    <message>
        <source>&amp;Temperature (°C):</source>
        <translation>温度 (°C)(&amp;T):</translation>
    </message>
    <message>
        <source>each probe's own</source>
        <translation>各探头自身的温度</translation>
    </message>
    <message>
        <source>&amp;ORP standard (mV):</source>
        <translation>ORP 标准液 (mV)(&amp;O):</translation>
    </message>
    <message>
        <source>250</source>
        <translation>250</translation>
    </message>
    <message>
        <source>Accept &amp;when stable</source>
        <translation>稳定时接受(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Limits and intervals…</source>
        <translation>限值与周期(&amp;L)…</translation>
    </message>
    <message>
        <source>Put the probes in buffer 10.00, then press Start.</source>
        <translation>请将探头放入缓冲液 10.00，然后按开始。</translation>
    </message>
    <message>
        <source>Probes of the batch</source>
        <translation>本批探头</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Probe</source>
        <translation>探头</translation>
    </message>
    <message>
        <source>mV</source>
        <translation>mV</translation>
    </message>
    <message>
        <source>Stable</source>
        <translation>稳定</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>&amp;Accept now</source>
        <translation>立即接受(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>重试(&amp;R)</translation>
    </message>
    <message>
        <source>S&amp;kip</source>
        <translation>跳过(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>开始(&amp;S)</translation>
    </message>
    <message>
        <source>Save re&amp;port…</source>
        <translation>保存报告(&amp;P)…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>Type the probes' addresses (1-247), separated by commas.</source>
        <translation>请输入探头地址（1-247），以逗号分隔。</translation>
    </message>
    <message>
        <source>%1 is no address: addresses run from 1 to 247.</source>
        <translation>%1 不是地址：地址范围为 1 到 247。</translation>
    </message>
    <message>
        <source>Type the ORP standard's value in mV.</source>
        <translation>请输入 ORP 标准液的值（mV）。</translation>
    </message>
    <message>
        <source>Not calibrated: cancelled</source>
        <translation>未标定：已取消</translation>
    </message>
    <message>
        <source>A calibration row could not be kept in the record: %1</source>
        <translation>一条标定记录未能保存：%1</translation>
    </message>
    <message>
        <source>SN %1</source>
        <translation>序列号 %1</translation>
    </message>
    <message>
        <source>● done</source>
        <translation>● 完成</translation>
    </message>
    <message>
        <source>● stable</source>
        <translation>● 稳定</translation>
    </message>
    <message>
        <source>● no</source>
        <translation>● 否</translation>
    </message>
    <message>
        <source>● settling</source>
        <translation>● 稳定中</translation>
    </message>
    <message>
        <source> (drift %1 mV)</source>
        <translation>（漂移 %1 mV）</translation>
    </message>
    <message>
        <source>slope %1 %, %2; %3</source>
        <translation>斜率 %1 %，%2；%3</translation>
    </message>
    <message>
        <source>offset %1 mV held; %2</source>
        <translation>偏移 %1 mV 已保持；%2</translation>
    </message>
    <message>
        <source>Batch finished: see each probe's result below.</source>
        <translation>批量标定完成：各探头的结果见下表。</translation>
    </message>
    <message>
        <source>buffer %1</source>
        <translation>缓冲液 %1</translation>
    </message>
    <message>
        <source>the ORP standard</source>
        <translation>ORP 标准液</translation>
    </message>
    <message>
        <source>Each probe's point is written once it is stable in %1.</source>
        <translation>每个探头在%1 中稳定后即写入该点。</translation>
    </message>
    <message>
        <source>Put the probes in %1, then press Start.</source>
        <translation>请将探头放入%1，然后按开始。</translation>
    </message>
    <message>
        <source>%1 of %2 probes calibrated.</source>
        <translation>%2 个探头中 %1 个已标定。</translation>
    </message>
    <message>
        <source>%1 of %2 probes calibrated in %3.</source>
        <translation>%2 个探头中 %1 个已在%3 中标定。</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>保存报告</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>The report could not be saved to %1: %2</source>
        <translation>报告未能保存到 %1：%2</translation>
    </message>
</context>
</TS>
