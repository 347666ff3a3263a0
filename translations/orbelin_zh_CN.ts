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
        <source>Printing finished: none of the checked lines is of a kind that prints (only DOC, DOCX, XLS, XLSX, JPG, JPEG)</source>
        <translation>打印结束：勾选的项中没有可打印的文件（只打印 DOC、DOCX、XLS、XLSX、JPG、JPEG）</translation>
    </message>
    <message>
        <source>Printing stopped: %1 printed, %2 left (took %3)</source>
        <translation>打印已停止：已打印 %1 项，剩余 %2 项未打印（用时 %3）</translation>
    </message>
    <message>
        <source>Printing stopped: %1 printed, %2 not printed, %3 left (took %4)</source>
        <translation>打印已停止：已打印 %1 项，未打印 %2 项，剩余 %3 项（用时 %4）</translation>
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
        <source>An automation value is %1, not %2.</source>
        <translation>自动化值是 %1，而不是 %2。</translation>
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
</context>
<context>
    <name>JobListModel</name>
    <message>
        <source>Printing</source>
        <translation>正在打印</translation>
    </message>
    <message>
        <source>Printed</source>
        <translation>已打印</translation>
    </message>
    <message>
        <source>Not printed: %1</source>
        <translation>未打印：%1</translation>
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
        <translation>无法读取文件“%1”：您可能没有读取它的权限。</translation>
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
        <translation>文件“%1”不是文字处理文档。</translation>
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
        <translation>文件“%1”未打印：临时文件夹所在的磁盘已满。</translation>
    </message>
    <message>
        <source>The file “%1” could not be copied for printing.</source>
        <translation>无法复制文件“%1”以供打印。</translation>
    </message>
    <message>
        <source>LibreOffice could not prepare the file “%1” for printing.</source>
        <translation>LibreOffice 无法为打印准备文件“%1”。</translation>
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
        <translation>打印机拒绝了文件“%1”。</translation>
    </message>
    <message>
        <source>The printer “%2” refused the file “%1”.</source>
        <translation>打印机“%2”拒绝了文件“%1”。</translation>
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
</context>
<context>
    <name>OfficeServer</name>
    <message>
        <source>Automation server %1 is not registered.</source>
        <translation>自动化服务器 %1 未注册。</translation>
    </message>
    <message>
        <source>No instance of automation server %1 is running.</source>
        <translation>自动化服务器 %1 没有正在运行的实例。</translation>
    </message>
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
        <source>Automation server &quot;%1&quot; could not be started: %2</source>
        <translation>无法启动自动化服务器“%1”：%2</translation>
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
    <name>TfrmMain</name>
    <message>
        <source>The following could not be added to the list (no existing file, or an unknown option):
</source>
        <translation>以下各项未能加入列表（不是现有的文件，或是无法识别的选项）：
</translation>
    </message>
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
        <source>The file does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>The picture could not be printed: %1</source>
        <translation>图片无法打印：%1</translation>
    </message>
    <message>
        <source>The office suite could not open or print the file: %1</source>
        <translation>办公软件无法打开或打印该文件：%1</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>发生了未知错误。</translation>
    </message>
    <message>
        <source>Stop after this job</source>
        <translation>打印完当前项后停止</translation>
    </message>
    <message>
        <source>Stopped by the user.</source>
        <translation>已由用户停止。</translation>
    </message>
</context>
</TS>
