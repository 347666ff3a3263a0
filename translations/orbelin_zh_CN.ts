<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PrintCommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>显示本帮助并退出。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>显示版本并退出。</translation>
    </message>
    <message>
        <source>Prints a batch of office documents and JPEG pictures on the default printer.
The batch is what the companion application hands over in the temporary directory;
without a hand-over, the files given here are listed.</source>
        <translation>在默认打印机上打印一批办公文档和 JPEG 图片。
批量任务由配套程序通过临时目录交付；
没有交付文件时，列出此处给出的文件。</translation>
    </message>
    <message>
        <source>Documents and pictures to list.</source>
        <translation>要列出的文档和图片。</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>The following could not be added to the list (no existing file, or an unknown option):
</source>
        <translation>以下各项无法加入列表（文件不存在，或选项无法识别）：
</translation>
    </message>
</context>
</TS>
