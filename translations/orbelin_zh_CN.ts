<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BatchProgress</name>
    <message>
        <source>Printing starts…</source>
        <translation>开始打印……</translation>
    </message>
    <message>
        <source>Printing %1/%2: %3 (copy %4 of %5)</source>
        <translation>正在打印 %1/%2：%3（第 %4 份，共 %5 份）</translation>
    </message>
    <message>
        <source>Printing %1/%2: %3</source>
        <translation>正在打印 %1/%2：%3</translation>
    </message>
    <message>
        <source>%1 (stops after this job)</source>
        <translation>%1（打印完当前项后停止）</translation>
    </message>
    <message>
        <source>Printing finished: no job was checked</source>
        <translation>打印结束：没有勾选任何项</translation>
    </message>
    <message>
        <source>Printing finished: %1 printed, %2 not printed (took %3)</source>
        <translation>打印完成：已打印 %1 项，未打印 %2 项（用时 %3）</translation>
    </message>
    <message>
        <source>Printing ended by an error: %1 printed, %2 not printed (took %3)</source>
        <translation>打印出错，已中止：已打印 %1 项，未打印 %2 项（用时 %3）</translation>
    </message>
    <message>
        <source>%1 h %2 min %3 s</source>
        <translation>%1 小时 %2 分 %3 秒</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>Printing stopped: %1 printed, %2 left (took %3)</source>
        <translation>打印已停止：已打印 %1 项，剩余 %2 项未打印（用时 %3）</translation>
    </message>
    <message>
        <source>Printing stopped: %1 printed, %2 not printed, %3 left (took %4)</source>
        <translation>打印已停止：已打印 %1 项，未打印 %2 项，剩余 %3 项（用时 %4）</translation>
    </message>
    <message>
        <source>Printing finished: none of the checked lines is of a kind that prints (only %1)</source>
        <translation>打印结束：勾选的项中没有可打印的文件（只打印 %1）</translation>
    </message>
    <message>
        <source>%1 (the window closes after this job)</source>
        <translation>%1（打印完当前项后关闭窗口）</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>The office suite could not open or print the file.</source>
        <translation>办公软件无法打开或打印该文件。</translation>
    </message>
    <message>
        <source>The office suite could not open or print the file (%1).</source>
        <translation>办公软件无法打开或打印该文件（%1）。</translation>
    </message>
    <message>
        <source>The picture could not be printed.</source>
        <translation>图片未能打印。</translation>
    </message>
    <message>
        <source>The picture could not be printed (%1).</source>
        <translation>图片未能打印（%1）。</translation>
    </message>
    <message>
        <source>Stopped by the user.</source>
        <translation>已由用户停止。</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>发生了未知错误。</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>The PDF file could not be printed.</source>
        <translation>PDF 文件未能打印。</translation>
    </message>
    <message>
        <source>The PDF file could not be printed (%1).</source>
        <translation>PDF 文件未能打印（%1）。</translation>
    </message>
    <message>
        <source>The office suite could not open or print the presentation.</source>
        <translation>办公软件无法打开或打印该演示文稿。</translation>
    </message>
    <message>
        <source>The office suite could not open or print the presentation (%1).</source>
        <translation>办公软件无法打开或打印该演示文稿（%1）。</translation>
    </message>
    <message>
        <source>Not reached: printing was ended by an error.</source>
        <translation>未轮到此项：打印出错，已中止。</translation>
    </message>
    <message>
        <source>Not reached: the window was closed.</source>
        <translation>未轮到此项：窗口已关闭。</translation>
    </message>
    <message>
        <source>Not reached: printing was stopped.</source>
        <translation>未轮到此项：打印已停止。</translation>
    </message>
</context>
<context>
    <name>DefaultPrinterText</name>
    <message>
        <source>Printer: asking the print system…</source>
        <translation>打印机：正在询问打印系统…</translation>
    </message>
    <message>
        <source>No default printer: choose one in the system&apos;s printer settings</source>
        <translation>没有默认打印机：请在系统的打印机设置中设定默认打印机</translation>
    </message>
    <message>
        <source>The default printer &quot;%1&quot; does not exist: choose another in the system&apos;s printer settings</source>
        <translation>默认打印机“%1”不存在：请在系统的打印机设置中另选默认打印机</translation>
    </message>
    <message>
        <source>Printer: the print system does not answer</source>
        <translation>打印机：打印系统没有响应</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>已暂停</translation>
    </message>
    <message>
        <source>not accepting jobs</source>
        <translation>不接受打印任务</translation>
    </message>
    <message>
        <source>printing</source>
        <translation>正在打印</translation>
    </message>
    <message>
        <source>ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Printer: %1 (%2)</source>
        <extracomment>%1 the default printer&apos;s name, %2 its states joined by the list separator</extracomment>
        <translation>打印机：%1（%2）</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>An automation object can only be passed to the server that it belongs to.</source>
        <translation>自动化对象只能传给它所属的服务器。</translation>
    </message>
    <message>
        <source>An office server component can only be bound to an automation object.</source>
        <translation>办公服务器组件只能绑定到自动化对象。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>无法打开文件“%1”：%2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>无法写入文件“%1”：%2</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. It is a symbolic link.</source>
        <translation>无法打开文件“%1”：该文件是符号链接，为安全起见不予读取。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. It is not a regular file.</source>
        <translation>无法打开文件“%1”：该路径不是普通文件，为安全起见不予读取。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. It belongs to another user.</source>
        <translation>无法打开文件“%1”：该文件属于其他用户，为安全起见不予读取。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. Other users can write it.</source>
        <translation>无法打开文件“%1”：其他用户也能修改该文件，为安全起见不予读取。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. Another program is still writing it.</source>
        <translation>无法打开文件“%1”：另一个程序仍在写入该文件，请稍后重试。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. Another program holds it.</source>
        <translation>无法打开文件“%1”：该文件被另一个程序占用，请稍后重试。</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误。</translation>
    </message>
    <message>
        <source>The print system (CUPS) cannot be reached at %1: its scheduler (cupsd) does not answer. Nothing was printed.</source>
        <translation>无法连接打印系统（CUPS，%1）：其调度程序（cupsd）没有响应。未打印任何内容。</translation>
    </message>
    <message>
        <source>The hand-over file &quot;%1&quot; is incomplete: line %2 is missing (List index out of bounds (%3)). Send this batch again from the companion application.</source>
        <translation>交接文件“%1”不完整：缺少第 %2 行（List index out of bounds (%3)）。请在配套软件中重新发送这批打印任务。</translation>
    </message>
    <message>
        <source>Line %2 of the hand-over file &quot;%1&quot; should hold a whole number, not &quot;%3&quot;. Send this batch again from the companion application.</source>
        <translation>交接文件“%1”的第 %2 行应为整数，实际为“%3”。请在配套软件中重新发送这批打印任务。</translation>
    </message>
    <message>
        <source>COM cannot be initialised for this thread (%1).</source>
        <translation>无法为此线程初始化 COM（%1）。</translation>
    </message>
    <message>
        <source>%1 cannot be started (the automation server “%2” is not registered). %4</source>
        <translation>无法启动 %1（自动化服务器“%2”未注册）。%4</translation>
    </message>
    <message>
        <source>%1 cannot be started (the automation server “%2” cannot be looked up: %3). %4</source>
        <translation>无法启动 %1（无法查找自动化服务器“%2”：%3）。%4</translation>
    </message>
    <message>
        <source>%1 cannot be started (the automation server “%2” failed to start: %3). %4</source>
        <translation>无法启动 %1（自动化服务器“%2”启动失败：%3）。%4</translation>
    </message>
    <message>
        <source>%1 is not running (the automation server “%2” has no running instance).</source>
        <translation>没有正在运行的 %1（自动化服务器“%2”）。</translation>
    </message>
    <message>
        <source>%1 cannot be reached (the automation server “%2”: %3).</source>
        <translation>无法连接 %1（自动化服务器“%2”：%3）。</translation>
    </message>
    <message>
        <source>%1 cannot be automated (the automation server “%2” offers no late binding: %3).</source>
        <translation>无法自动控制 %1（自动化服务器“%2”不支持后期绑定：%3）。</translation>
    </message>
    <message>
        <source>The office suite&apos;s “%1” failed (error %2).</source>
        <translation>办公软件执行“%1”时出错（错误 %2）。</translation>
    </message>
    <message>
        <source>The office suite&apos;s “%1” failed (%2).</source>
        <translation>办公软件执行“%1”时出错（%2）。</translation>
    </message>
    <message>
        <source>The office suite&apos;s “%1” failed at argument %2 (%3).</source>
        <translation>办公软件执行“%1”时第 %2 个参数出错（%3）。</translation>
    </message>
    <message>
        <source>The office suite has no “%1”.</source>
        <translation>办公软件没有“%1”。</translation>
    </message>
    <message>
        <source>The office suite&apos;s “%1” cannot be found (%2).</source>
        <translation>在办公软件中找不到“%1”（%2）。</translation>
    </message>
    <message>
        <source>An automation object can only be passed to a COM automation server.</source>
        <translation>自动化对象只能传给 COM 自动化服务器。</translation>
    </message>
    <message>
        <source>The office suite returned a number that cannot be shown.</source>
        <translation>办公软件返回了无法显示的数字。</translation>
    </message>
    <message>
        <source>The office suite returned a value that cannot be read (%1).</source>
        <translation>办公软件返回了无法读取的值（%1）。</translation>
    </message>
    <message>
        <source>The office suite returned an object without late binding.</source>
        <translation>办公软件返回的对象不支持后期绑定。</translation>
    </message>
    <message>
        <source>The office suite returned a value of a type that cannot be used here (type %1).</source>
        <translation>办公软件返回值的类型在此无法使用（类型 %1）。</translation>
    </message>
    <message>
        <source>Microsoft Word</source>
        <translation>Microsoft Word</translation>
    </message>
    <message>
        <source>Microsoft Excel</source>
        <translation>Microsoft Excel</translation>
    </message>
    <message>
        <source>WPS Writer</source>
        <translation>WPS 文字</translation>
    </message>
    <message>
        <source>WPS Spreadsheets</source>
        <translation>WPS 表格</translation>
    </message>
    <message>
        <source>The office suite</source>
        <translation>办公软件</translation>
    </message>
    <message>
        <source>Check that Microsoft Office is installed. To use WPS Office instead, delete %TEMP%\OrbelinToolType.Ini and start this program again.</source>
        <translation>请确认已安装 Microsoft Office；若要改用 WPS Office，请删除 %TEMP%\OrbelinToolType.Ini 后重新启动本程序。</translation>
    </message>
    <message>
        <source>Check that WPS Office is installed. To use Microsoft Office instead, delete %TEMP%\OrbelinToolType.Ini and start this program again.</source>
        <translation>请确认已安装 WPS Office；若要改用 Microsoft Office，请删除 %TEMP%\OrbelinToolType.Ini 后重新启动本程序。</translation>
    </message>
    <message>
        <source>Check that the office suite is installed. To choose the suite again, delete %TEMP%\OrbelinToolType.Ini and start this program again.</source>
        <translation>请确认已安装办公软件；若要重新选择办公软件，请删除 %TEMP%\OrbelinToolType.Ini 后重新启动本程序。</translation>
    </message>
    <message>
        <source>an empty value</source>
        <translation>空值</translation>
    </message>
    <message>
        <source>a null value</source>
        <translation>空值（null）</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>布尔值</translation>
    </message>
    <message>
        <source>an integer</source>
        <translation>整数</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>字符串</translation>
    </message>
    <message>
        <source>an object reference</source>
        <translation>对象引用</translation>
    </message>
    <message>
        <source>a missing argument</source>
        <translation>省略的参数</translation>
    </message>
    <message>
        <source>a value of an unknown kind</source>
        <translation>未知类型的值</translation>
    </message>
    <message>
        <source>An automation value has the wrong type: %1 instead of %2.</source>
        <translation>自动化返回值类型不符：应为%2，实际为%1。</translation>
    </message>
    <message>
        <source>The picture file is damaged or incomplete and cannot be read (%1). Get the picture again, then print it again.</source>
        <translation>图片文件已损坏或不完整，无法读取（%1）。请重新获取该图片后再打印。</translation>
    </message>
    <message>
        <source>The picture file is damaged or incomplete and cannot be read (the file ends before its last scan). Get the picture again, then print it again.</source>
        <translation>图片文件已损坏或不完整，无法读取（文件在最后一次扫描之前就已结束）。请重新获取该图片后再打印。</translation>
    </message>
    <message>
        <source>The picture is too large to be printed (%1 × %2 pixels).</source>
        <translation>图片尺寸过大（%1 × %2 像素），无法打印。</translation>
    </message>
    <message>
        <source>The picture&apos;s colour space is not supported. Save it as an RGB or greyscale JPEG, then print it again.</source>
        <translation>不支持该图片的色彩空间。请将其另存为 RGB 或灰度 JPEG 图片后再打印。</translation>
    </message>
    <message>
        <source>Cannot open file “%1”: it is not a regular file.</source>
        <translation>无法打开文件“%1”：该路径不是普通文件。</translation>
    </message>
    <message>
        <source>The picture file “%1” cannot be opened (%2).</source>
        <translation>无法打开图片文件“%1”（%2）。</translation>
    </message>
    <message>
        <source>The picture file is too large to be printed (%1 bytes; at most 1 GiB).</source>
        <translation>图片文件过大（%1 字节，超过 1 GiB），无法打印。</translation>
    </message>
    <message>
        <source>The printer refused the print job (%1). Check the printer&apos;s queue in the system&apos;s printer settings.</source>
        <translation>打印机拒收该打印任务（%1）。请在系统的打印机设置中检查该打印机的队列。</translation>
    </message>
    <message>
        <source>There is no default printer. Choose one in the system&apos;s printer settings, then print again.</source>
        <translation>没有默认打印机。请在系统的打印机设置中设定默认打印机，然后重新打印。</translation>
    </message>
    <message>
        <source>The default printer cannot be opened. Check it in the system&apos;s printer settings.</source>
        <translation>无法打开默认打印机。请在系统的打印机设置中检查该打印机。</translation>
    </message>
    <message>
        <source>A print job is already in progress.</source>
        <translation>已有一个打印任务正在进行。</translation>
    </message>
    <message>
        <source>The print job cannot be started.</source>
        <translation>无法开始打印任务。</translation>
    </message>
    <message>
        <source>The page cannot be started.</source>
        <translation>无法开始新的一页。</translation>
    </message>
    <message>
        <source>No print job is in progress.</source>
        <translation>没有正在进行的打印任务。</translation>
    </message>
    <message>
        <source>The picture has no pixels.</source>
        <translation>图片没有任何像素，无法打印。</translation>
    </message>
    <message>
        <source>The picture cannot be drawn.</source>
        <translation>无法绘制图片。</translation>
    </message>
    <message>
        <source>The page cannot be finished.</source>
        <translation>无法完成该页。</translation>
    </message>
    <message>
        <source>The print job cannot be handed to the printer. Check the printer and its queue in the system&apos;s printer settings.</source>
        <translation>无法把打印任务交给打印机。请在系统的打印机设置中检查该打印机及其队列。</translation>
    </message>
    <message>
        <source>A page measure is out of range.</source>
        <translation>页面尺寸超出范围，无法打印。</translation>
    </message>
    <message>
        <source>The picture&apos;s data cannot go into the page as it is.</source>
        <translation>图片数据无法直接放入页面。</translation>
    </message>
    <message>
        <source>The printer reports no resolution. Check it in the system&apos;s printer settings.</source>
        <translation>打印机未报告分辨率。请在系统的打印机设置中检查该打印机。</translation>
    </message>
    <message>
        <source>The page already holds a picture.</source>
        <translation>该页已有图片。</translation>
    </message>
    <message>
        <source>The print job could not be finished.</source>
        <translation>无法完成打印任务。</translation>
    </message>
    <message>
        <source>This printer takes no JPEG data.</source>
        <translation>该打印机不接受 JPEG 数据。</translation>
    </message>
    <message>
        <source>The print job cannot be written to the temporary directory (%1).</source>
        <translation>无法把打印任务写入临时目录（%1）。</translation>
    </message>
    <message>
        <source>No temporary directory can be made for the print job (%1).</source>
        <translation>无法为打印任务创建临时目录（%1）。</translation>
    </message>
    <message>
        <source>The PDF file “%1” is damaged or incomplete (%2). Get the file again, then print it.</source>
        <translation>PDF 文件“%1”已损坏或不完整（%2）。请重新获取该文件后再打印。</translation>
    </message>
    <message>
        <source>The file “%1” is empty: there is nothing in it to print. Get the file again, then print it.</source>
        <translation>文件“%1”是空的，没有可打印的内容。请重新获取该文件后再打印。</translation>
    </message>
    <message>
        <source>The file “%1” is not a PDF file, though its name says so. Open it with the program it belongs to and print it from there.</source>
        <translation>文件“%1”的名称表明它是 PDF 文件，但它并不是。请用它所属的程序打开并在那里打印。</translation>
    </message>
    <message>
        <source>The PDF file “%1” is protected by a password, which this program cannot give. Open it in a PDF reader with its password and print it from there.</source>
        <translation>PDF 文件“%1”受密码保护，本程序无法提供密码。请在 PDF 阅读器中输入密码打开该文件，然后从阅读器中打印。</translation>
    </message>
    <message>
        <source>The PDF file “%1” does not allow printing: its author has turned printing off. Ask the author for a copy that may be printed.</source>
        <translation>PDF 文件“%1”不允许打印：其作者关闭了打印权限。请向作者索取允许打印的副本。</translation>
    </message>
    <message>
        <source>The PDF file “%1” cannot be opened (%2).</source>
        <translation>无法打开 PDF 文件“%1”（%2）。</translation>
    </message>
    <message>
        <source>No application that prints PDF files is installed, so “%1” was not printed. Install a PDF reader that can print (one that adds itself to Print in Explorer), then print again.</source>
        <translation>没有安装能打印 PDF 文件的应用程序，因此“%1”未打印。请安装一个能打印的 PDF 阅读器（装好后它会出现在资源管理器的“打印”命令中），然后重新打印。</translation>
    </message>
    <message>
        <source>The application that prints PDF files (%2) cannot be started for “%1” (system error %3). Check that it is installed whole, then print again.</source>
        <translation>无法启动打印 PDF 文件的应用程序（%2）来打印“%1”（系统错误 %3）。请检查该程序是否安装完整，然后重新打印。</translation>
    </message>
    <message>
        <source>The application that prints PDF files (%2) ended with code %3 without printing “%1”. Open the file in it to see why, then print again.</source>
        <translation>打印 PDF 文件的应用程序（%2）以代码 %3 退出，未打印“%1”。请用该程序打开这个文件查看原因，然后重新打印。</translation>
    </message>
    <message>
        <source>The application that prints PDF files (%2) has not given the printer a job for “%1” within two minutes. It may still print it: look at the printer&apos;s queue before printing the file again.</source>
        <translation>打印 PDF 文件的应用程序（%2）在两分钟内没有把“%1”的打印任务交给打印机。它可能仍会打印：请先查看打印机的队列，再决定是否重新打印该文件。</translation>
    </message>
    <message>
        <source>This system cannot print PDF files.</source>
        <translation>本系统无法打印 PDF 文件。</translation>
    </message>
    <message>
        <source>Microsoft Office cannot open files in WPS Office&apos;s own formats (.wps, .et, .dps). Choose WPS Office in the office-suite detection (delete the setting file as the user guide says and start the program again), or open the file in WPS Office and save it as .docx, .xlsx or .pptx.</source>
        <translation>Microsoft Office 无法打开 WPS Office 自有格式（.wps、.et、.dps）的文件。请在办公软件检测中改选 WPS Office（按用户指南所述删除设置文件后重新启动本程序），或在 WPS Office 中打开该文件并另存为 .docx、.xlsx 或 .pptx。</translation>
    </message>
    <message>
        <source>This system cannot print pictures of this format.</source>
        <translation>本系统无法打印这种格式的图片。</translation>
    </message>
    <message>
        <source>The %1 picture “%2” is damaged or incomplete (%3). Get the file again, then print it.</source>
        <translation>%1 图片“%2”已损坏或不完整（%3）。请重新获取该文件后再打印。</translation>
    </message>
    <message>
        <source>The name of “%1” gives no picture format this program prints.</source>
        <translation>从“%1”的文件名看不出本程序能打印的图片格式。</translation>
    </message>
    <message>
        <source>The file “%1” is not a %2 picture, though its name says so. Open it with the program it belongs to and print it from there.</source>
        <translation>文件“%1”的名称表明它是 %2 图片，但它并不是。请用它所属的程序打开并从那里打印。</translation>
    </message>
    <message>
        <source>The picture “%1” is too large to be printed (%2 x %3 pixels; at most 134 million in all). Make it smaller in a picture editor, then print it.</source>
        <translation>图片“%1”太大，无法打印（%2 x %3 像素；总共最多 1.34 亿像素）。请在图片编辑软件中缩小后再打印。</translation>
    </message>
    <message>
        <source>The picture&apos;s pixels could not be compressed for the page.</source>
        <translation>无法为页面压缩图片的像素。</translation>
    </message>
    <message>
        <source>Only a page of pixels drawn as they are can be followed by another.</source>
        <translation>只有原样绘制像素的页面后面才能接下一页。</translation>
    </message>
    <message>
        <source>This printer takes no pixels as they are.</source>
        <translation>此打印机不接受原样的像素。</translation>
    </message>
    <message>
        <source>This printer prints one page per job.</source>
        <translation>此打印机每个打印任务只打印一页。</translation>
    </message>
</context>
<context>
    <name>FollowedJobs</name>
    <message>
        <source>The print job was canceled in the printer&apos;s queue (%1).</source>
        <translation>打印任务在打印队列中被取消（%1）。</translation>
    </message>
    <message>
        <source>The print system gave up the print job (%1).</source>
        <translation>打印系统放弃了这项打印任务（%1）。</translation>
    </message>
    <message>
        <source>Sent to the printer; the printer stopped while printing it (%1).</source>
        <translation>已送到打印机，但打印机在打印时停了下来（%1）。</translation>
    </message>
    <message>
        <source>Sent to the printer; the print job is held in the printer&apos;s queue (%1).</source>
        <translation>已送到打印机，打印任务在打印队列中被挂起（%1）。</translation>
    </message>
    <message>
        <source>Sent to the printer; waiting in the printer&apos;s queue (%1).</source>
        <translation>已送到打印机，正在打印队列中等待（%1）。</translation>
    </message>
    <message>
        <source>Sent to the printer; the printer is printing it.</source>
        <translation>已送到打印机，打印机正在打印。</translation>
    </message>
    <message>
        <source>Sent to the printer; the printer&apos;s queue no longer lists the print job, so whether it printed to the end is not known.</source>
        <translation>已送到打印机；打印队列已不再列出这项打印任务，无法得知是否已全部打印。</translation>
    </message>
    <message>
        <source>The printer has finished</source>
        <translation>打印机已完成</translation>
    </message>
</context>
<context>
    <name>GivenFilesIntake</name>
    <message>
        <source>The following files cannot be added to the list (a file name cannot contain “&amp;”):
</source>
        <translation>以下文件未能加入列表（文件名中不能含有“&amp;”）：
</translation>
    </message>
    <message>
        <source>The following files cannot be added to the list (a file name cannot contain a line break, nor characters that the system&apos;s language setting cannot read):
</source>
        <translation>以下文件未能加入列表（文件名中不能含有换行符，也不能含有当前语言设置无法识别的字符）：
</translation>
    </message>
    <message>
        <source>The following could not be added to the list (no existing file, or an unknown option):
</source>
        <translation>以下各项未能加入列表（不是现有的文件，或是无法识别的选项）：
</translation>
    </message>
    <message>
        <source>%1 (the same file as %2)</source>
        <translation>%1（与“%2”是同一个文件）</translation>
    </message>
    <message>
        <source>The following files cannot be added to the list (files of their kind are not printed, only %1):
</source>
        <translation>以下文件未能加入列表（不是可打印的文件类型，只打印 %1）：
</translation>
    </message>
    <message>
        <source>The following files are in the list already and were not added again:
</source>
        <translation>以下文件已在列表中，未再次加入：
</translation>
    </message>
</context>
<context>
    <name>JobListModel</name>
    <message>
        <source>Printing</source>
        <translation>正在打印</translation>
    </message>
    <message>
        <source>Not printed: %1</source>
        <translation>未打印：%1</translation>
    </message>
    <message>
        <source>Sent to the printer</source>
        <translation>已送到打印机</translation>
    </message>
    <message>
        <source>Not a kind that prints</source>
        <translation>不是可打印的文件类型</translation>
    </message>
</context>
<context>
    <name>JobListView</name>
    <message>
        <source>No files are listed. Drop files here to print them, or open them with this program from the file manager (&quot;Open with&quot;).</source>
        <translation>列表中没有文件。把要打印的文件拖到这里，或在文件管理器中用“打开方式”选择本程序打开。</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>……（另有 %n 项未列出）</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OfficeReason</name>
    <message>
        <source>The file “%1” does not exist.</source>
        <translation>文件“%1”不存在。</translation>
    </message>
    <message>
        <source>“%1” is a folder or a special file, not a document.</source>
        <translation>“%1”是文件夹或特殊文件，不是文档。</translation>
    </message>
    <message>
        <source>The file “%1” cannot be read: you may not have the permission to read it.</source>
        <translation>无法读取文件“%1”：您可能没有该文件的读取权限。</translation>
    </message>
    <message>
        <source>The file “%1” is protected by a password and cannot be printed.</source>
        <translation>文件“%1”受密码保护，无法打印。</translation>
    </message>
    <message>
        <source>The file “%1” is damaged, or is not a document that LibreOffice can read.</source>
        <translation>文件“%1”已损坏，或不是 LibreOffice 能读取的文档。</translation>
    </message>
    <message>
        <source>The file “%1” is not a word-processing document.</source>
        <translation>文件“%1”不是文字文档（Word 文档）。</translation>
    </message>
    <message>
        <source>The file “%1” is not a spreadsheet.</source>
        <translation>文件“%1”不是电子表格。</translation>
    </message>
    <message>
        <source>The file “%1” needs more memory than this computer can give one document, so it was not printed.</source>
        <translation>文件“%1”需要的内存超出本机可分给单个文档的限度，因此没有打印。</translation>
    </message>
    <message>
        <source>The file “%1” was not printed: the disk of the temporary folder is full.</source>
        <translation>文件“%1”未打印：临时目录所在的磁盘已满。</translation>
    </message>
    <message>
        <source>The file “%1” could not be copied for printing.</source>
        <translation>无法复制文件“%1”用于打印。</translation>
    </message>
    <message>
        <source>LibreOffice could not prepare the file “%1” for printing.</source>
        <translation>LibreOffice 在准备打印文件“%1”时出错。</translation>
    </message>
    <message>
        <source>There is no default printer: the file “%1” was not printed.</source>
        <translation>没有默认打印机：文件“%1”未打印。</translation>
    </message>
    <message>
        <source>LibreOffice is not installed, so office documents cannot be printed. Install the packages libreoffice-writer and libreoffice-calc.</source>
        <translation>未安装 LibreOffice，因此无法打印办公文档。请安装软件包 libreoffice-writer 和 libreoffice-calc。</translation>
    </message>
    <message>
        <source>LibreOffice could not be started, so office documents cannot be printed.</source>
        <translation>无法启动 LibreOffice，因此无法打印办公文档。</translation>
    </message>
    <message>
        <source>The printer refused the file “%1”.</source>
        <translation>打印机拒收了文件“%1”的打印任务。</translation>
    </message>
    <message>
        <source>The printer “%2” refused the file “%1”.</source>
        <translation>打印机“%2”拒收了文件“%1”的打印任务。</translation>
    </message>
    <message>
        <source>LibreOffice finds no fonts, so office documents cannot be printed. Check the font set-up (the file that FONTCONFIG_FILE names).</source>
        <translation>LibreOffice 找不到任何字体，无法打印办公文档。请检查字体设置（FONTCONFIG_FILE 所指的文件）。</translation>
    </message>
    <message>
        <source>The print system (CUPS) cannot be reached: its scheduler (cupsd) does not answer. The file “%1” was not printed.</source>
        <translation>无法连接打印系统（CUPS）：其调度程序（cupsd）没有响应。文件“%1”未打印。</translation>
    </message>
    <message numerus="yes">
        <source>The file “%1” was printed without the %n picture(s) it links from the network: printing never fetches anything from the network.</source>
        <translation>
            <numerusform>文件“%1”已打印，但其中链接自网络的 %n 张图片未打印：打印时从不访问网络。</numerusform>
        </translation>
    </message>
    <message>
        <source>The file “%1” is not a presentation.</source>
        <translation>文件“%1”不是演示文稿。</translation>
    </message>
</context>
<context>
    <name>OfficeServer</name>
    <message>
        <source>it sent a reply that is not a JSON object</source>
        <translation>它发送的回复不是 JSON 对象</translation>
    </message>
    <message>
        <source>it answered request %1 with another id</source>
        <translation>它对请求 %1 的回复带有别的编号</translation>
    </message>
    <message>
        <source>it sent a reply with neither result nor error</source>
        <translation>它发送的回复既无结果也无错误</translation>
    </message>
    <message>
        <source>Automation server &quot;%1&quot; reports that &quot;%2&quot; failed.</source>
        <translation>自动化服务器“%1”报告“%2”执行失败。</translation>
    </message>
    <message>
        <source>it sent a value of an unknown kind</source>
        <translation>它发送了未知类型的值</translation>
    </message>
    <message>
        <source>it has quit</source>
        <translation>它已退出</translation>
    </message>
    <message>
        <source>Automation server &quot;%1&quot; is gone (%2).</source>
        <translation>自动化服务器“%1”已不可用（%2）。</translation>
    </message>
    <message>
        <source>it sent a reply longer than 64 MiB</source>
        <translation>它发送的回复超过 64 MiB</translation>
    </message>
    <message>
        <source>it sent more than 64 MiB that no request asked for</source>
        <translation>它发送了超过 64 MiB 的未经请求的数据</translation>
    </message>
    <message>
        <source>its output ended</source>
        <translation>它的输出已结束</translation>
    </message>
    <message>
        <source>it crashed</source>
        <translation>它已崩溃</translation>
    </message>
    <message>
        <source>it exited with code %1</source>
        <translation>它已退出，退出码为 %1</translation>
    </message>
    <message>
        <source>%1 cannot be started (the automation server “%2” is not registered; check orbelin&apos;s automation-servers.conf).</source>
        <translation>无法启动 %1：自动化服务器“%2”未注册（请检查 orbelin 的 automation-servers.conf）。</translation>
    </message>
    <message>
        <source>%1 cannot be started (the automation server “%2” failed to start: %3).</source>
        <translation>无法启动 %1（自动化服务器“%2”启动失败：%3）。</translation>
    </message>
</context>
<context>
    <name>OfficeServerCommandLine</name>
    <message>
        <source>%1 needs a value</source>
        <translation>选项 %1 需要一个值</translation>
    </message>
    <message>
        <source>unknown option “%1”</source>
        <translation>未知的选项“%1”</translation>
    </message>
    <message>
        <source>unknown model “%1” (word, ket, excel or presentation)</source>
        <translation>未知的模型“%1”（可选 word、ket、excel 或 presentation）</translation>
    </message>
    <message>
        <source>--model word|ket|excel|presentation is required</source>
        <translation>必须给出 --model word|ket|excel|presentation</translation>
    </message>
    <message>
        <source>usage: orbelin-office-server --model word|ket|excel|presentation [--libreoffice PROGRAM_DIR]
       orbelin-office-server --help | --version
An automation server over LibreOffice: requests on standard input, replies on standard
output, one JSON object per line. It is started by orbelin-print through its registry.
  --model          the object model to serve: word (a word processor), ket (WPS-style
                   spreadsheets), excel (Excel-style spreadsheets) or presentation
                   (PowerPoint-style presentations)
  --libreoffice    LibreOffice&apos;s program directory (default /usr/lib/libreoffice/program)
</source>
        <translation>用法：orbelin-office-server --model word|ket|excel|presentation [--libreoffice 程序目录]
      orbelin-office-server --help | --version
基于 LibreOffice 的自动化服务器（办公服务器）：从标准输入读取请求，向标准输出写出回复，
每行一个 JSON 对象。它由 orbelin-print 按自动化服务器登记（automation-servers.conf）启动，
一般无需手动运行。
  --model          要提供的对象模型：word（文字文档（Word 文档））、ket（WPS 表格式的
                   电子表格）、excel（Excel 式的电子表格）或 presentation（PowerPoint
                   式的演示文稿）
  --libreoffice    LibreOffice 的程序目录（默认 /usr/lib/libreoffice/program）
</translation>
    </message>
</context>
<context>
    <name>PrintCommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>显示本帮助并退出。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>显示版本信息并退出。</translation>
    </message>
    <message>
        <source>Documents and pictures to list. After &quot;--&quot; every argument is a file, even one that starts with a dash.</source>
        <translation>要列入清单的文档和图片。“--”之后的参数一律视为文件名，即使以“-”开头。</translation>
    </message>
    <message>
        <source>Prints a batch of office documents and JPEG pictures on the default printer.
The companion application hands the batch over in the temporary directory;
without a hand-over, the files given on the command line are listed.</source>
        <translation>在默认打印机上打印一批办公文档和 JPEG 图片。
配套软件通过临时目录把这批打印任务交给本程序；
没有交接文件时，列出命令行中给出的文件。</translation>
    </message>
    <message>
        <source>files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>[--] [files...]</source>
        <translation>[--] [文件...]</translation>
    </message>
</context>
<context>
    <name>PrintableKinds</name>
    <message>
        <source>, </source>
        <comment>between the endings of the kinds that print</comment>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>SpooledJob</name>
    <message>
        <source>The printer is out of paper.</source>
        <translation>打印机缺纸。</translation>
    </message>
    <message>
        <source>The printer is offline.</source>
        <translation>打印机已脱机。</translation>
    </message>
    <message>
        <source>The printer needs attention.</source>
        <translation>打印机需要人工处理。</translation>
    </message>
    <message>
        <source>The printer&apos;s driver cannot print the job.</source>
        <translation>打印机的驱动程序无法打印该打印任务。</translation>
    </message>
    <message>
        <source>The printer reported an error.</source>
        <translation>打印机报告了错误。</translation>
    </message>
    <message>
        <source>The printer is paused.</source>
        <translation>打印机已暂停。</translation>
    </message>
    <message>
        <source>printer-stopped</source>
        <translation>打印机已暂停</translation>
    </message>
    <message>
        <source>job-hold-until-specified</source>
        <translation>设为暂不打印</translation>
    </message>
    <message>
        <source>resources-are-not-ready</source>
        <translation>打印机尚未就绪</translation>
    </message>
    <message>
        <source>job-canceled-by-user</source>
        <translation>由用户取消</translation>
    </message>
    <message>
        <source>job-canceled-by-operator</source>
        <translation>由管理员取消</translation>
    </message>
    <message>
        <source>job-canceled-at-device</source>
        <translation>在打印机上取消</translation>
    </message>
    <message>
        <source>aborted-by-system</source>
        <translation>由打印系统中止</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>between the print system&apos;s keywords</extracomment>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Stop after this job</source>
        <translation>打印完当前项后停止</translation>
    </message>
    <message>
        <source>Check the items not printed</source>
        <translation>勾选未打印的项</translation>
    </message>
</context>
<context>
    <name>UserGuide</name>
    <message>
        <source>user-guide.html</source>
        <extracomment>The file name of the user guide in this language, as installed beside the English one.</extracomment>
        <translation>user-guide.zh-CN.html</translation>
    </message>
    <message>
        <source>The user guide is not installed: %1 is missing. Install the program again.</source>
        <translation>未安装使用说明：找不到文件“%1”。请重新安装本程序。</translation>
    </message>
    <message>
        <source>The user guide %1 cannot be shown: no program to show web pages was found. Install a web browser.</source>
        <translation>无法打开使用说明“%1”：找不到可以显示网页的程序。请安装网页浏览器。</translation>
    </message>
</context>
</TS>
