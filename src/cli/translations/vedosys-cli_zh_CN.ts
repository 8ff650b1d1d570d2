<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>用法：%1</translation>
    </message>
</context>
<context>
    <name>vedosys-cli</name>
    <message>
        <source>dropped from the catalogue</source>
        <translation>目录中已没有</translation>
    </message>
    <message>
        <source>effect per kind:</source>
        <translation>各类报刊的影响：</translation>
    </message>
    <message>
        <source>%1 orders, %2 price changes, %3 dropped</source>
        <translation>%1 个订单，%2 个价格变化，%3 个已不在目录中</translation>
    </message>
    <message>
        <source>dry run: %1 not changed</source>
        <translation>只是预演：%1 没有改动</translation>
    </message>
    <message>
        <source>Write the backup to FILE (default: a new file in the folder 备份 beside vedosys.gdb).</source>
        <translation>把备份写到 FILE（默认：vedosys.gdb 旁边的备份文件夹里的一个新文件）。</translation>
    </message>
    <message>
        <source>--out needs a file name</source>
        <translation>--out 需要一个文件名</translation>
    </message>
    <message>
        <source>: backup of </source>
        <translation>：</translation>
    </message>
    <message>
        <source> written, </source>
        <translation> 的备份已写入，</translation>
    </message>
    <message>
        <source> bytes
</source>
        <translation> 字节
</translation>
    </message>
    <message>
        <source>The backup to put in vedosys.gdb&apos;s place.</source>
        <translation>要放到 vedosys.gdb 位置上的备份。</translation>
    </message>
    <message>
        <source>restore needs the FILE to restore</source>
        <translation>restore 需要要恢复的 FILE</translation>
    </message>
    <message>
        <source>: backup of the replaced file
</source>
        <translation>：被替换文件的备份
</translation>
    </message>
    <message>
        <source>: restored from </source>
        <translation>：已恢复自 </translation>
    </message>
    <message>
        <source>--encoding must be utf-8 or gb18030, not &apos;%1&apos;</source>
        <translation>--encoding 只能是 utf-8 或 gb18030，不能是“%1”</translation>
    </message>
    <message>
        <source>Encoding of the CSV files: utf-8 or gb18030 (also for GBK). Default: UTF-8, or GB18030 when a file is not valid UTF-8 and reads cleanly as GB18030.</source>
        <translation>CSV 文件的编码：utf-8 或 gb18030（GBK 也用它）。默认：UTF-8；文件不是有效的 UTF-8 而能按 GB18030 正常读出时用 GB18030。</translation>
    </message>
    <message>
        <source>no database password in the settings (vedosys.ini)</source>
        <translation>设置（vedosys.ini）里没有数据库密码</translation>
    </message>
    <message>
        <source>: read as </source>
        <translation>：读取编码 </translation>
    </message>
    <message>
        <source> (not valid UTF-8)</source>
        <translation>（不是有效的 UTF-8）</translation>
    </message>
    <message>
        <source>%1 %2 rows, %3 %4 rows, %5 %6 rows</source>
        <translation>%1 %2 行，%3 %4 行，%5 %6 行</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>无法写入标准输出：%1</translation>
    </message>
    <message>
        <source>Folder holding POST.csv, NOPOST.csv and POSTFOREIGN.csv.</source>
        <translation>存放 POST.csv、NOPOST.csv 和 POSTFOREIGN.csv 的文件夹。</translation>
    </message>
    <message>
        <source>The database file to write.</source>
        <translation>要写出的数据库文件。</translation>
    </message>
    <message>
        <source>Replace FILE if it exists.</source>
        <translation>FILE 已存在时替换它。</translation>
    </message>
    <message>
        <source>Report what the new catalogue changes for the orders; leave the file as it is.</source>
        <translation>报告新目录对订单有什么影响；文件保持原样。</translation>
    </message>
    <message>
        <source>Database file not found: %1</source>
        <translation>找不到数据库文件：%1</translation>
    </message>
    <message>
        <source>%1: catalogue replaced: %2
</source>
        <translation>%1：目录已更换：%2
</translation>
    </message>
    <message>
        <source>orders whose periodical is no longer in the catalogue: </source>
        <translation>报刊已不在目录中的订单：</translation>
    </message>
    <message>
        <source>none
</source>
        <translation>无
</translation>
    </message>
    <message>
        <source>orders whose price changed (amounts kept as stored): </source>
        <translation>价格有变化的订单（金额保持原样）：</translation>
    </message>
    <message>
        <source>Field to search: 报刊代号, 报刊名称, 出版地, 分类, 刊期, 报刊种类, ISSN (kinds 1 and 2), 国内统一刊号.</source>
        <translation>要查找的字段：报刊代号、报刊名称、出版地、分类、刊期、报刊种类、ISSN（第 1、2 类）、国内统一刊号。</translation>
    </message>
    <message>
        <source>Match rows whose field contains KEYWORD (default: equals).</source>
        <translation>查找字段中含有 KEYWORD 的行（默认：字段等于 KEYWORD）。</translation>
    </message>
    <message>
        <source>Only rows of this 分类, exactly as stored (see the categories command); &quot;&quot; for rows without one.</source>
        <translation>只查这个分类的行，须与存储的完全一致（见 categories 命令）；&quot;&quot; 表示没有分类的行。</translation>
    </message>
    <message>
        <source>The text to look for; none lists the whole catalogue. Put -- before a keyword that starts with -.</source>
        <translation>要查找的文字；不给则列出整个目录。以 - 开头的关键字前面加 --。</translation>
    </message>
    <message>
        <source>--field must be one of: %1</source>
        <translation>--field 必须是以下之一：%1</translation>
    </message>
    <message>
        <source>Kind of periodical: 0 post, 1 self-distributed, 2 foreign. Default: all three.</source>
        <translation>报刊种类：0 邮发报刊，1 自办发行报刊，2 涉外报刊。默认：三类都查。</translation>
    </message>
    <message>
        <source>Kind of periodical: 0 post, 1 self-distributed, 2 foreign.</source>
        <translation>报刊种类：0 邮发报刊，1 自办发行报刊，2 涉外报刊。</translation>
    </message>
    <message>
        <source>Folder holding vedosys.gdb (default: the setting Database/Folder, else the current directory).</source>
        <translation>存放 vedosys.gdb 的文件夹（默认：设置 Database/Folder 指定的文件夹，否则为当前文件夹）。</translation>
    </message>
    <message>
        <source>Print to the system printer queue NAME; without NAME (or with &apos;&apos;) to the default queue.</source>
        <translation>打印到系统打印队列 NAME；不给 NAME（或给 &apos;&apos;）则打印到默认队列。</translation>
    </message>
    <message>
        <source>missing option --%1</source>
        <translation>缺少选项 --%1</translation>
    </message>
    <message>
        <source>--kind must be 0, 1 or 2</source>
        <translation>--kind 只能是 0、1 或 2</translation>
    </message>
    <message>
        <source>--folder needs a folder name</source>
        <translation>--folder 需要一个文件夹名</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <source>too many arguments (quote a keyword that holds blanks): &apos;%1&apos;</source>
        <translation>参数太多（含空格的关键字请加引号）：“%1”</translation>
    </message>
    <message>
        <source>Usage: vedosys-cli COMMAND [options]
       vedosys-cli help [COMMAND]

The command-line companion of vedosys (报刊订阅系统). Its commands work on
the vedosys.gdb the window opens: in the folder --folder names, else in
the folder of the setting Database/Folder, else in the current directory.

Commands:
</source>
        <translation>用法：vedosys-cli COMMAND [选项]
      vedosys-cli help [COMMAND]

报刊订阅系统 vedosys 的命令行程序。各命令处理窗口打开的那个
vedosys.gdb：在 --folder 指定的文件夹里，否则在设置 Database/Folder
指定的文件夹里，否则在当前文件夹里。

命令：
</translation>
    </message>
    <message>
        <source>Show the help of a command.</source>
        <translation>显示某个命令的帮助。</translation>
    </message>
    <message>
        <source>
Options:
  -h, --help     Show this help.
  -v, --version  Show the version.

Run &apos;vedosys-cli COMMAND --help&apos; for the options of a command.
Exit status: 0 done, 1 failed, 2 wrong command line.
</source>
        <translation>
选项：
  -h, --help     显示本帮助。
  -v, --version  显示版本。

运行“vedosys-cli COMMAND --help”查看某个命令的选项。
退出状态：0 完成，1 失败，2 命令行有误。
</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>显示本帮助。</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>显示版本。</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 failed, 2 wrong command line.</source>
        <translation>退出状态：0 完成，1 失败，2 命令行有误。</translation>
    </message>
    <message>
        <source>Try &apos;%1&apos; for more information.
</source>
        <translation>运行“%1”查看更多说明。
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>没有给出命令</translation>
    </message>
    <message>
        <source>help takes one command name</source>
        <translation>help 只接受一个命令名</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>没有“%1”这个命令</translation>
    </message>
    <message>
        <source>write error</source>
        <translation>写入出错</translation>
    </message>
    <message>
        <source>VEDOSYS_TODAY must be a date yyyy-MM-dd, not &apos;%1&apos;</source>
        <translation>VEDOSYS_TODAY 必须是 yyyy-MM-dd 格式的日期，不能是“%1”</translation>
    </message>
    <message>
        <source>Build an encrypted database from a catalogue folder of CSV files.</source>
        <translation>用目录文件夹里的 CSV 文件建立加密的数据库。</translation>
    </message>
    <message>
        <source>Reads DIR/POST.csv, DIR/NOPOST.csv and DIR/POSTFOREIGN.csv (UTF-8 or GB18030,
a header row of the field names) and writes FILE keyed with the password of
the settings, with empty order and customer tables. An existing FILE is kept
unless --force is given. --encoding names the CSV files&apos; encoding; without it a
file that is not valid UTF-8 but reads as GB18030 is read as GB18030.</source>
        <translation>读取 DIR/POST.csv、DIR/NOPOST.csv 和 DIR/POSTFOREIGN.csv（UTF-8 或 GB18030，
首行为字段名），写出用设置里的密码加密的 FILE，订单表和客户资料表为空。
已有的 FILE 保留不动，除非给出 --force。--encoding 指定 CSV 文件的编码；
不给时，不是有效 UTF-8 而能按 GB18030 读出的文件按 GB18030 读取。</translation>
    </message>
    <message>
        <source>Replace the catalogue of vedosys.gdb with a catalogue folder; keep the orders.</source>
        <translation>用目录文件夹替换 vedosys.gdb 的目录，订单保留。</translation>
    </message>
    <message>
        <source>Replaces the three catalogue tables with DIR&apos;s CSV files in one transaction and
keeps the order list and the customer record. Lists the orders whose periodical
is no longer in the catalogue and those whose price changed; amounts stay as
stored. On any error nothing changes. With --dry-run the file is left as it is
and the report covers the current orders and the latest year of the order
history: every price change and dropped code, and the effect per kind.</source>
        <translation>在一个事务里用 DIR 的 CSV 文件替换三个目录表，订单列表和客户资料保留。
列出报刊已不在目录中的订单和价格有变化的订单；金额保持原样。出任何错都
不做改动。加 --dry-run 时文件保持原样，报告涵盖当前订单和历年订单中最近
一年：每一处价格变化和目录中已没有的报刊代号，以及对各类报刊的影响。</translation>
    </message>
    <message>
        <source>Search a catalogue of vedosys.gdb; print the rows as tab-separated text.</source>
        <translation>查找 vedosys.gdb 的目录，以制表符分隔的文字输出找到的行。</translation>
    </message>
    <message>
        <source>Prints a header line of field names, then one line per matching row, cells
separated by a tab. Inside a cell a tab is written as \t, a line feed as \n,
a carriage return as \r, a backslash as \\, and any other control character
(U+0000 to U+001F, U+007F) as \xHH, two lower-case hex digits.</source>
        <translation>先输出一行字段名，然后每个找到的行一行，各格之间用制表符分隔。格内的
制表符写作 \t，换行写作 \n，回车写作 \r，反斜杠写作 \\，其他控制字符
（U+0000 到 U+001F、U+007F）写作 \xHH，即两位小写十六进制数字。</translation>
    </message>
    <message>
        <source>Write the orders of one kind to an .xls, .xlsx or .csv file.</source>
        <translation>把一类报刊的订单写到 .xls、.xlsx 或 .csv 文件。</translation>
    </message>
    <message>
        <source>The type follows FILE&apos;s extension: .xlsx (an Excel workbook, reads right
everywhere), .csv (UTF-8 text, for other programs), anything else an .xls
worksheet (Excel 97; its Chinese text is GBK and reads right only on a
Chinese-locale system).</source>
        <translation>文件类型由 FILE 的扩展名决定：.xlsx（Excel 工作簿，到处都能正确显示），
.csv（UTF-8 文字，给其他程序用），其他扩展名为 .xls 工作表（Excel 97；
其中的中文是 GBK 编码，只在中文系统上显示正确）。</translation>
    </message>
    <message>
        <source>Print the orders of one kind to a printer queue or a PDF file.</source>
        <translation>把一类报刊的订单打印到打印队列或 PDF 文件。</translation>
    </message>
    <message>
        <source>Lays the order list out as the program&apos;s print does, with the customer record
(entered in the program) in the page header, on A4 paper. --printer sends it to
a system print queue, --pdf writes a PDF file; the job and the PDF are named
after the list, e.g. &quot;报刊订阅清单 - 邮发报刊&quot;. With --pdf - the PDF goes to
standard output, and only once it is complete.</source>
        <translation>按程序里打印的样子排版订单列表，页眉是客户资料（在程序里录入），
A4 纸。--printer 送到系统打印队列，--pdf 写出 PDF 文件；打印任务和 PDF
以清单命名，如“报刊订阅清单 - 邮发报刊”。用 --pdf - 时 PDF 写到标准
输出，而且要等它完整生成后才写。</translation>
    </message>
    <message>
        <source>Renew a past year&apos;s orders for the subscription year of today.</source>
        <translation>把往年的订单续订到今天所在的订阅年度。</translation>
    </message>
    <message>
        <source>Makes each order of the year again as subscribing it by hand would: the same
copies, the whole year or last year&apos;s months (a closed start month moves to
the earliest open one), today&apos;s catalogue prices. Prints the report first:
old and new period and amount, the difference, lines that cannot be renewed
with the reason, totals per kind. The old orders move to the order history in
the same transaction. --undo takes the latest renewal back while no order of
its new year has been changed since.</source>
        <translation>像手工订阅一样把该年度的每个订单重新订一遍：份数相同，订期为全年或
去年的月份（已截止的起订月顺延到最早可订的月份），价格按今天的目录。
先输出报告：原订期和新订期、原金额和新金额、差额，不能续订的行及原因，
各类报刊的合计。原订单在同一个事务里移入历年订单。--undo 撤销最近一次
续订，前提是此后新年度的订单都没有改动过。</translation>
    </message>
    <message>
        <source>List the years of the order history, or the orders of one year.</source>
        <translation>列出历年订单的年度，或某一年度的订单。</translation>
    </message>
    <message>
        <source>Without --year lists each year with its orders and sums per kind. --out writes
the year&apos;s orders (of --kind, or all kinds) with the order list&apos;s columns.</source>
        <translation>不给 --year 时列出每个年度及其各类报刊的订单数和金额合计。--out 把该年度
的订单（--kind 指定的一类，或全部）按订单列表的各列写出。</translation>
    </message>
    <message>
        <source>List the issues the orders should bring, by expected date.</source>
        <translation>按预计日期列出订单应到的各期。</translation>
    </message>
    <message>
        <source>Dates follow the catalogue&apos;s 刊期 and 出版日期 where they agree; where only 刊期
is known, as many issues as it brings, each at the end of its slice of the
period; from 全年价 / 单价 only where 刊期 says nothing (column 估计 is 是 for
the estimates). A clerk&apos;s pattern (see pattern) comes before the catalogue.
Values the rules cannot read, and orders that bring no issue, are named on stderr.</source>
        <translation>目录的刊期与出版日期相符时按它们推算日期；只知道刊期时，按刊期推算期数，
每期放在订期中所属时段的末尾；刊期什么也没说明时才按全年价 / 单价推算
（估算出的行“估计”一列为“是”）。到刊规律（见 pattern）优先于目录。
规则读不懂的值以及一期也不会到的订单在标准错误输出中列出。</translation>
    </message>
    <message>
        <source>Check in the issue of CODE expected on DATE.</source>
        <translation>为 CODE 预计在 DATE 到的那一期做到刊登记。</translation>
    </message>
    <message>
        <source>Marks all copies still missing (or --copies N, shared by the orders of CODE due
that day, in their order) as received on --on DATE (default today).
--supplement checks in an issue not predicted (增刊) that came dated DATE;
--combined the issue of DATE and the next as one (合刊); --not-coming marks the
issue of DATE as one that will not come (不再催缺): no claim slip names it again.</source>
        <translation>把仍缺的所有份数（或 --copies N 份，由 CODE 当天到期的各订单按顺序分摊）
登记为在 --on DATE（默认今天）收到。
--supplement 登记一期没有预计到、日期为 DATE 的刊（增刊）；
--combined 把 DATE 这一期与下一期合为一期登记（合刊）；--not-coming 把
DATE 这一期标为不会再来（不再催缺）：以后的催缺单不再列出它。</translation>
    </message>
    <message>
        <source>List the issues not received within their grace period.</source>
        <translation>列出过了宽限期仍未收到的各期。</translation>
    </message>
    <message>
        <source>Grace: Serials/GraceDaysFrequent days (daily and weekly), Serials/GraceDaysOther
days (the rest), Serials/GraceDaysEstimated days (estimated dates) after the
expected date. With --as-of only check-ins dated on or before that day count.</source>
        <translation>宽限期：预计日期之后 Serials/GraceDaysFrequent 天（日刊和周刊），
Serials/GraceDaysOther 天（其他），Serials/GraceDaysEstimated 天（估算的日期）。
给 --as-of 时只算那一天及以前登记的到刊。</translation>
    </message>
    <message>
        <source>Write the claim slip of the late issues; mark them claimed today.</source>
        <translation>写出缺期的催缺单，并把它们标为今天已催缺。</translation>
    </message>
    <message>
        <source>--out FILE writes .xls, .xlsx or .csv by its extension; --pdf FILE the printed
slip with the customer record in its header. Issues on an earlier slip are left
out unless --all is given.</source>
        <translation>--out FILE 按扩展名写出 .xls、.xlsx 或 .csv；--pdf FILE 写出打印的催缺单，
页眉是客户资料。已在以前的催缺单上的期次不再列出，除非给出 --all。</translation>
    </message>
    <message>
        <source>Collect departments&apos; order lists; write the unit&apos;s consolidated order.</source>
        <translation>收集各部门的订单列表，写出本单位的单位汇总。</translation>
    </message>
    <message>
        <source>unit add FILE... takes departments&apos; lists into vedosys.gdb: another desk&apos;s
vedosys.gdb (read-only, the settings&apos; password or --password-stdin) or an order
list exported as .xls, .xlsx or .csv. The department is the desk&apos;s customer name
or the name in the file name (--name overrides); adding it again replaces its
lines, the same file twice for one department changes nothing (the same bytes
for another department are its list). Codes not in the catalogue, prices
that differ from it and overlapping months are listed on stderr.
unit remove DEPT, unit list, unit budget DEPT AMOUNT|none.
unit summary --view order|distribution|departments prints the view as
tab-separated text, or writes it with --out FILE (.xls, .xlsx, .csv) or
--pdf FILE (the customer record in the page header).</source>
        <translation>unit add FILE... 把各部门的订单列表收入 vedosys.gdb：另一台电脑的
vedosys.gdb（只读，用设置里的密码或 --password-stdin），或导出为 .xls、
.xlsx、.csv 的订单列表。部门名取那台电脑的客户名称，或文件名中的名称
（--name 可以另指定）；再次收入会替换该部门的各行，同一个部门收入同一个
文件两次不会有变化（同样的内容给另一个部门则是那个部门的列表）。不在目录
中的报刊代号、与目录不同的价格和重叠的月份在标准错误输出中列出。
unit remove DEPT，unit list，unit budget DEPT AMOUNT|none。
unit summary --view order|distribution|departments 以制表符分隔的文字
输出该视图，或用 --out FILE（.xls、.xlsx、.csv）或 --pdf FILE（页眉是
客户资料）写出。</translation>
    </message>
    <message>
        <source>List the orders with their serials and the order list&apos;s sums.</source>
        <translation>列出订单及其序号，以及订单列表的合计。</translation>
    </message>
    <message>
        <source>One line per order, tab-separated under a header line: the serial that
modify and unsubscribe take, the order grid&apos;s columns and the kind; then the
line 合计 with the count of orders and the sums of copies and amounts, as the
order grid&apos;s footer shows them.</source>
        <translation>每个订单一行，以制表符分隔，首行为列名：modify 和 unsubscribe 要用的序号、
订单表格的各列和报刊种类；最后一行“合计”给出订单数以及份数和金额的合计，
与订单表格底部显示的一样。</translation>
    </message>
    <message>
        <source>Subscribe to the periodical CODE, as the window&apos;s 订阅 does.</source>
        <translation>订阅报刊 CODE，与窗口里的“订阅”一样。</translation>
    </message>
    <message>
        <source>Takes the catalogue row of CODE (codes compared as the catalogue lookup does:
blanks around them, full-width digits and dashes), in the catalogue of --kind
or the one catalogue that holds it; where a catalogue holds CODE more than
once, --title picks the row. The order dialog&apos;s checks run on --copies and
--months; without --months the order runs from the earliest open month to 12.
The amount is computed as the window computes it and stored.</source>
        <translation>取 CODE 在目录中的行（报刊代号的比较与目录查找相同：不计前后空格，全角
数字和横线也认），在 --kind 指定的目录中，或在唯一含有它的目录中；目录中
CODE 不止一行时，用 --title 选定一行。--copies 和 --months 按订阅对话框的
规则检查；不给 --months 时，订期从最早可订的月份到 12 月。金额按窗口的
算法计算并存储。</translation>
    </message>
    <message>
        <source>Change the copies or months of the order SERIAL, as 修改 does.</source>
        <translation>修改序号为 SERIAL 的订单的份数或订期，与“修改”一样。</translation>
    </message>
    <message>
        <source>A value left out stays as ordered; the order dialog&apos;s checks run on the
result, and the period takes the subscription year of today. An order that
another program changed or deleted is refused.</source>
        <translation>没有给出的值保持原订；结果按订阅对话框的规则检查，订期取今天所在的订阅
年度。其他程序已修改或删除的订单会被拒绝。</translation>
    </message>
    <message>
        <source>Delete the order SERIAL, as 退订 does.</source>
        <translation>删除序号为 SERIAL 的订单，与“退订”一样。</translation>
    </message>
    <message>
        <source>An order that another program changed or deleted is refused.</source>
        <translation>其他程序已修改或删除的订单会被拒绝。</translation>
    </message>
    <message>
        <source>Delete every order of one kind, as 清空 does; needs --yes.</source>
        <translation>删除一类报刊的全部订单，与“清空”一样；需要 --yes。</translation>
    </message>
    <message>
        <source>Without --yes nothing is deleted and the count of orders that would go is
given. All or nothing: when another program changed one of them, none is
deleted; orders another program added meanwhile stay and are counted.</source>
        <translation>不给 --yes 时什么也不删，只给出将要删除的订单数。要么全删，要么不删：
其他程序改过其中某个订单时一个也不删；其他程序在此期间新增的订单保留，
并计入报告。</translation>
    </message>
    <message>
        <source>Show the customer record, or change it as 修改客户资料 does.</source>
        <translation>显示客户资料，或像“修改客户资料”那样修改它。</translation>
    </message>
    <message>
        <source>Without options prints the record. --name, --address and --phone change those
fields and keep the others; all three must be filled, and are stored without
the blanks around them.</source>
        <translation>不给选项时输出客户资料。--name、--address 和 --phone 修改相应的字段，
其他字段不变；三项都必须填写，存储时去掉前后的空格。</translation>
    </message>
    <message>
        <source>Write a backup of vedosys.gdb (by default into the folder 备份 beside it).</source>
        <translation>写出 vedosys.gdb 的备份（默认写到它旁边的备份文件夹里）。</translation>
    </message>
    <message>
        <source>Copies the whole database as of one moment, even while a window writes, keyed
with the same password. Without --out the copy goes into the folder 备份 beside
vedosys.gdb as vedosys-DATE-TIME-备份.gdb, which is never removed. The program
also makes a backup there by itself before 清空, a renewal and its undo,
update-catalogue, unit remove and restore, and keeps the newest Backup/Keep
(default 20) of those.</source>
        <translation>复制某一时刻的整个数据库，即使窗口正在写入也可以，密码相同。不给 --out
时，副本放在 vedosys.gdb 旁边的备份文件夹里，名为
vedosys-DATE-TIME-备份.gdb，永远不会被删除。程序自己也会在清空、续订及
其撤销、update-catalogue、unit remove 和 restore 之前在那里做备份，
并保留其中最新的 Backup/Keep 个（默认 20 个）。</translation>
    </message>
    <message>
        <source>List the backups in the folder 备份 beside vedosys.gdb.</source>
        <translation>列出 vedosys.gdb 旁边备份文件夹里的备份。</translation>
    </message>
    <message>
        <source>One line per backup, newest first: date, time, the command it was made before
(备份 for one made by hand), size in bytes and path, separated by tabs.</source>
        <translation>每个备份一行，最新的在前：日期、时间、在哪个命令之前做的（手工做的为
“备份”）、以字节计的大小和路径，以制表符分隔。</translation>
    </message>
    <message>
        <source>Put a backup in the place of vedosys.gdb.</source>
        <translation>用一个备份替换 vedosys.gdb。</translation>
    </message>
    <message>
        <source>FILE must open with the settings&apos; password, hold the program&apos;s five tables and
pass the engine&apos;s quick check. The current vedosys.gdb is backed up into 备份
first. Refused while a window of the program works on the file; a window that
is open read-only reads the restored file when it is next activated.</source>
        <translation>FILE 必须能用设置里的密码打开，含有程序的五个表，并通过数据库引擎的快速
检查。当前的 vedosys.gdb 先备份到备份文件夹。程序的窗口正在处理该文件时
拒绝恢复；以只读方式打开的窗口在下次激活时读取恢复后的文件。</translation>
    </message>
    <message>
        <source>List each catalogue&apos;s categories (分类) with their numbers of rows.</source>
        <translation>列出各目录的分类及其行数。</translation>
    </message>
    <message>
        <source>Prints a header line, then one line per category: the kind (0, 1, 2), the
category as stored (empty for rows without one) and its number of rows,
separated by a tab. search --category NAME lists the rows of one.</source>
        <translation>先输出一行列名，然后每个分类一行：报刊种类（0、1、2）、存储的分类（没有
分类的行为空）和它的行数，以制表符分隔。search --category NAME 列出某个
分类的行。</translation>
    </message>
    <message>
        <source>Say the dates that matter now and the counts of the order list&apos;s years.</source>
        <translation>说明眼下要紧的日期和订单列表各年度的数目。</translation>
    </message>
    <message>
        <source>From September until the deadline (setting Subscription/Deadline, month-day):
the days left to order next year&apos;s periodicals, and whether last year&apos;s orders
are still to be renewed, as the window&apos;s date line says them. Then, for each
year of the order list, its orders and amounts per kind, and the number of
late issues (see late).</source>
        <translation>从九月到截止日期（设置 Subscription/Deadline，月-日）：订阅明年报刊还剩
几天，去年的订单是否还要续订，与窗口的日期行所说的一样。然后是订单列表
的每个年度：各类报刊的订单数和金额，以及缺期的期数（见 late）。</translation>
    </message>
    <message>
        <source>Write the day&apos;s distribution slip: who gets which issue that came.</source>
        <translation>写出当天的分发单：到了哪些刊，分给谁。</translation>
    </message>
    <message>
        <source>Lists every issue checked in on --on DATE (default today) with the departments
of the unit that take it and their copies, by the unit&apos;s distribution; the
copies of the file&apos;s own orders go to 本单位. Where fewer copies came than are
due, the departments by name get theirs first. Prints tab-separated text, or
writes --out FILE (.xls, .xlsx, .csv) or --pdf FILE (the customer record in
the page header).</source>
        <translation>列出在 --on DATE（默认今天）登记到刊的每一期，按单位的分发，列出订它的
各部门及份数；本文件自己的订单的份数归“本单位”。到的份数少于应到份数时，
有名字的部门先分。以制表符分隔的文字输出，或写出 --out FILE（.xls、
.xlsx、.csv）或 --pdf FILE（页眉是客户资料）。</translation>
    </message>
    <message>
        <source>Show or correct the pattern of the periodical CODE.</source>
        <translation>显示或更正报刊 CODE 的到刊规律。</translation>
    </message>
    <message>
        <source>Without options lists the patterns of CODE (without CODE: every pattern).
--frequency, --days, --per-year and --offset set the 刊期, the publishing days,
the issues a year and the days every date is moved by, for CODE and --title
(default: the one title of CODE&apos;s orders); what is not given stays. --clear
removes it. Patterns are kept in the clerk&apos;s file across catalogue updates.</source>
        <translation>不给选项时列出 CODE 的到刊规律（不给 CODE：全部规律）。
--frequency、--days、--per-year 和 --offset 设定 CODE 和 --title（默认：
CODE 订单的唯一报刊名称）的刊期、出版日、每年期数和所有日期的推移天数；
没有给出的保持不变。--clear 删除规律。规律保存在操作员自己的文件里，
更新目录后仍然有效。</translation>
    </message>
    <message>
        <source>no orders of kind %1 %2</source>
        <translation>没有%2（种类 %1）的订单</translation>
    </message>
    <message>
        <source>no customer record: enter it in the program first</source>
        <translation>没有客户资料：请先在程序里录入</translation>
    </message>
    <message>
        <source>The file to write; its extension picks the type: .xlsx (Excel workbook), .csv (UTF-8 text), anything else .xls (Excel 97 worksheet, Chinese text in GBK).</source>
        <translation>要写出的文件；扩展名决定类型：.xlsx（Excel 工作簿），.csv（UTF-8 文字），其他为 .xls（Excel 97 工作表，中文为 GBK 编码）。</translation>
    </message>
    <message>
        <source> orders
</source>
        <translation> 个订单
</translation>
    </message>
    <message>
        <source>Write the pages to the PDF file FILE; - writes the PDF to standard output once it is complete.</source>
        <translation>把页面写到 PDF 文件 FILE；- 表示 PDF 完整生成后写到标准输出。</translation>
    </message>
    <message>
        <source>missing option --pdf or --printer</source>
        <translation>缺少选项 --pdf 或 --printer</translation>
    </message>
    <message>
        <source>give --pdf or --printer, not both</source>
        <translation>--pdf 和 --printer 只能给一个</translation>
    </message>
    <message>
        <source>--pdf needs a file name (- for standard output)</source>
        <translation>--pdf 需要一个文件名（- 表示标准输出）</translation>
    </message>
    <message>
        <source>--pdf - would write a PDF to the terminal; redirect standard output to a file or a program</source>
        <translation>--pdf - 会把 PDF 写到终端上；请把标准输出重定向到文件或程序</translation>
    </message>
    <message>
        <source>no default printer queue; name one with --printer NAME (lpstat -p lists the queues)</source>
        <translation>没有默认打印队列；请用 --printer NAME 指定一个（lpstat -p 列出各队列）</translation>
    </message>
    <message>
        <source>no printer queue named &apos;%1&apos; (lpstat -p lists the queues)</source>
        <translation>没有名为“%1”的打印队列（lpstat -p 列出各队列）</translation>
    </message>
    <message>
        <source>cannot print to the printer queue &apos;%1&apos;</source>
        <translation>无法打印到打印队列“%1”</translation>
    </message>
    <message>
        <source>the printer queue &apos;%1&apos; did not take the job</source>
        <translation>打印队列“%1”没有接受打印任务</translation>
    </message>
    <message>
        <source>cannot write the PDF to standard output: %1</source>
        <translation>无法把 PDF 写到标准输出：%1</translation>
    </message>
    <message>
        <source>cannot create a temporary file in %1: %2</source>
        <translation>无法在 %1 中建立临时文件：%2</translation>
    </message>
    <message>
        <source>cannot write the PDF to a temporary file in %1: %2</source>
        <translation>无法把 PDF 写到 %1 中的临时文件：%2</translation>
    </message>
    <message>
        <source>cannot read the PDF back: %1</source>
        <translation>无法读回 PDF：%1</translation>
    </message>
    <message>
        <source> pages sent to the printer queue
</source>
        <translation> 页已送到打印队列
</translation>
    </message>
    <message>
        <source> pages
</source>
        <translation> 页
</translation>
    </message>
    <message>
        <source>order %1 was changed or deleted by another program (see: orders); nothing was written</source>
        <translation>序号为 %1 的订单已被其他程序修改或删除（见：orders）；没有写入任何内容</translation>
    </message>
    <message>
        <source>kind %1 %2</source>
        <translation>%2（%1）</translation>
    </message>
    <message>
        <source>order %1: %2 %3, %4 copies, %5, %6 %7</source>
        <translation>订单 %1：%2 %3，%4 份，%5，%6 %7</translation>
    </message>
    <message>
        <source>%1 needs the order&apos;s SERIAL (see: orders)</source>
        <translation>%1 需要订单的序号 SERIAL（见：orders）</translation>
    </message>
    <message>
        <source>SERIAL must be an order&apos;s serial number, not &apos;%1&apos;</source>
        <translation>SERIAL 必须是订单的序号，不能是“%1”</translation>
    </message>
    <message>
        <source>--months must be S-E, e.g. 3-12, not &apos;%1&apos;</source>
        <translation>--months 必须是 起-止 的形式，如 3-12，不能是“%1”</translation>
    </message>
    <message>
        <source>%1 is not in the catalogue of %2 (see: search --kind %3)</source>
        <translation>%1 不在%2的目录中（见：search --kind %3）</translation>
    </message>
    <message>
        <source>%1 is in no catalogue</source>
        <translation>%1 不在任何目录中</translation>
    </message>
    <message>
        <source>%1 is in the catalogues of %2: give --kind</source>
        <translation>%1 在%2的目录中都有：请给出 --kind</translation>
    </message>
    <message>
        <source>%1 in the catalogue of %2 has no row titled &apos;%3&apos; (its titles: %4)</source>
        <translation>%2的目录中 %1 没有名为“%3”的行（它的报刊名称：%4）</translation>
    </message>
    <message>
        <source>%1 is not in the catalogue of %2</source>
        <translation>%1 不在%2的目录中</translation>
    </message>
    <message>
        <source>%1 is in the catalogue of %2 more than once (%3): give --title</source>
        <translation>%2的目录中 %1 不止一行（%3）：请给出 --title</translation>
    </message>
    <message>
        <source>the start month is closed: on %1 the earliest start month is %2</source>
        <translation>起订月已截止：%1 最早可从 %2 月起订</translation>
    </message>
    <message>
        <source>--copies must be at least 1</source>
        <translation>--copies 至少为 1</translation>
    </message>
    <message>
        <source>--months must be S-E with 1 &lt;= S &lt;= E &lt;= 12</source>
        <translation>--months 必须是 S-E，且 1 &lt;= S &lt;= E &lt;= 12</translation>
    </message>
    <message>
        <source>%1 can only be ordered for the whole year (--months 1-12)</source>
        <translation>%1 只能订全年（--months 1-12）</translation>
    </message>
    <message>
        <source>the catalogue row of %1 was changed by another program; nothing was written</source>
        <translation>%1 在目录中的行已被其他程序修改；没有写入任何内容</translation>
    </message>
    <message>
        <source> subscribed
</source>
        <translation> 已订阅
</translation>
    </message>
    <message>
        <source> changed
</source>
        <translation> 已修改
</translation>
    </message>
    <message>
        <source> removed
</source>
        <translation> 已退订
</translation>
    </message>
    <message>
        <source>no orders of </source>
        <translation>没有</translation>
    </message>
    <message>
        <source>: nothing to clear
</source>
        <translation>的订单，无需清空
</translation>
    </message>
    <message>
        <source>clear would delete %1 orders of %2: give --yes to delete them</source>
        <translation>clear 将删除%2的 %1 个订单：给出 --yes 才会删除</translation>
    </message>
    <message>
        <source>an order of %1 was changed or deleted by another program; no order was deleted</source>
        <translation>%1的一个订单已被其他程序修改或删除；没有删除任何订单</translation>
    </message>
    <message>
        <source> orders of </source>
        <translation> 个</translation>
    </message>
    <message>
        <source> deleted
</source>
        <translation>订单已删除
</translation>
    </message>
    <message>
        <source> orders another program added meanwhile were not deleted (see: orders --kind </source>
        <translation> 个其他程序在此期间新增的订单没有删除（见：orders --kind </translation>
    </message>
    <message>
        <source>Only the orders of kind K: 0 post, 1 self-distributed, 2 foreign (default: all kinds).</source>
        <translation>只列种类为 K 的订单：0 邮发报刊，1 自办发行报刊，2 涉外报刊（默认：全部种类）。</translation>
    </message>
    <message>
        <source>The periodical&apos;s code (报刊代号).</source>
        <translation>报刊的报刊代号。</translation>
    </message>
    <message>
        <source>The catalogue of kind K: 0 post, 1 self-distributed, 2 foreign (default: the one that holds CODE).</source>
        <translation>种类为 K 的目录：0 邮发报刊，1 自办发行报刊，2 涉外报刊（默认：含有 CODE 的那个目录）。</translation>
    </message>
    <message>
        <source>The row titled T, where the catalogue holds CODE more than once.</source>
        <translation>目录中 CODE 不止一行时，取报刊名称为 T 的那一行。</translation>
    </message>
    <message>
        <source>Copies to order.</source>
        <translation>订阅的份数。</translation>
    </message>
    <message>
        <source>From month S to month E of the subscription year (default: the earliest open month to 12).</source>
        <translation>从订阅年度的 S 月到 E 月（默认：从最早可订的月份到 12 月）。</translation>
    </message>
    <message>
        <source>subscribe needs the periodical&apos;s CODE</source>
        <translation>subscribe 需要报刊代号 CODE</translation>
    </message>
    <message>
        <source>The order&apos;s serial (see: orders).</source>
        <translation>订单的序号（见：orders）。</translation>
    </message>
    <message>
        <source>Copies (default: as ordered).</source>
        <translation>份数（默认：保持原订）。</translation>
    </message>
    <message>
        <source>From month S to month E (default: as ordered).</source>
        <translation>从 S 月到 E 月（默认：保持原订）。</translation>
    </message>
    <message>
        <source>Delete them: without it nothing is deleted.</source>
        <translation>确实删除：不给它什么也不删。</translation>
    </message>
    <message>
        <source>Set the customer&apos;s name (客户名称).</source>
        <translation>设置客户名称。</translation>
    </message>
    <message>
        <source>Set the address (地址).</source>
        <translation>设置地址。</translation>
    </message>
    <message>
        <source>Set the telephone (电话).</source>
        <translation>设置电话。</translation>
    </message>
    <message>
        <source>no customer record: enter it with customer --name N --address A --phone P</source>
        <translation>没有客户资料：请用 customer --name N --address A --phone P 录入</translation>
    </message>
    <message>
        <source>the customer&apos;s %1 is empty: give --%1</source>
        <translation>客户资料的 %1 为空：请给出 --%1</translation>
    </message>
    <message>
        <source>the customer record was changed by another program; nothing was saved</source>
        <translation>客户资料已被其他程序修改；没有保存</translation>
    </message>
    <message>
        <source>customer record changed: </source>
        <translation>客户资料已修改：</translation>
    </message>
    <message>
        <source>customer record entered: </source>
        <translation>客户资料已录入：</translation>
    </message>
    <message>
        <source>--%1 must be a number from %2 to %3, not &apos;%4&apos;</source>
        <translation>--%1 必须是 %2 到 %3 之间的数，不能是“%4”</translation>
    </message>
    <message>
        <source>--title is empty</source>
        <translation>--title 为空</translation>
    </message>
    <message>
        <source>no order has the code %1: give --title</source>
        <translation>没有报刊代号为 %1 的订单：请给出 --title</translation>
    </message>
    <message>
        <source>the orders of %1 have %2 titles: give --title</source>
        <translation>%1 的订单有 %2 个报刊名称：请给出 --title</translation>
    </message>
    <message>
        <source>The periodical&apos;s code (none: list every pattern).</source>
        <translation>报刊代号（不给：列出全部规律）。</translation>
    </message>
    <message>
        <source>The periodical&apos;s title (default: its orders&apos; one title).</source>
        <translation>报刊名称（默认：它的订单的唯一报刊名称）。</translation>
    </message>
    <message>
        <source>Its 刊期, as the catalogues write it (月刊, 双月, 周二刊, ...).</source>
        <translation>刊期，按目录的写法（月刊、双月、周二刊……）。</translation>
    </message>
    <message>
        <source>Its publishing days (每月10日, 周二、五, 季末, ...).</source>
        <translation>出版日（每月10日、周二、五、季末……）。</translation>
    </message>
    <message>
        <source>Its issues a year, where the days are not known.</source>
        <translation>每年期数，用于不知道出版日的情况。</translation>
    </message>
    <message>
        <source>Days every expected date is moved by (may be negative).</source>
        <translation>所有预计日期推移的天数（可以为负数）。</translation>
    </message>
    <message>
        <source>Remove the pattern: the catalogue&apos;s again.</source>
        <translation>删除该规律：重新按目录推算。</translation>
    </message>
    <message>
        <source>--clear goes alone</source>
        <translation>--clear 只能单独使用</translation>
    </message>
    <message>
        <source>pattern needs CODE</source>
        <translation>pattern 需要 CODE</translation>
    </message>
    <message>
        <source>--frequency &apos;%1&apos; is not a 刊期 the rules read</source>
        <translation>--frequency“%1”不是规则能读懂的刊期</translation>
    </message>
    <message>
        <source>--days &apos;%1&apos; is not a publishing day the rules read</source>
        <translation>--days“%1”不是规则能读懂的出版日</translation>
    </message>
    <message>
        <source>CODE is empty</source>
        <translation>CODE 为空</translation>
    </message>
    <message>
        <source>%1 %2 has no pattern</source>
        <translation>%1 %2 没有到刊规律</translation>
    </message>
    <message>
        <source>: pattern removed; the catalogue&apos;s again
</source>
        <translation>：到刊规律已删除，重新按目录推算
</translation>
    </message>
    <message>
        <source>--year must be a year such as 2011, not &apos;%1&apos;</source>
        <translation>--year 必须是年份，如 2011，不能是“%1”</translation>
    </message>
    <message>
        <source>no renewal to undo</source>
        <translation>没有可以撤销的续订</translation>
    </message>
    <message>
        <source>renewal of %1 for %2 (%3) undone: %4 new orders removed, %5 orders of %1 back in the order list
</source>
        <translation>已撤销 %1 年到 %2 年（%3）的续订：删除 %4 个新订单，%5 个 %1 年的订单回到订单列表
</translation>
    </message>
    <message>
        <source>the renewal was undone, but the line saying so could not be written (%1)</source>
        <translation>续订已撤销，但说明这一点的那一行没能写出（%1）</translation>
    </message>
    <message>
        <source>Renew the orders of year Y (default: the latest year before the subscription year of today).</source>
        <translation>续订年度 Y 的订单（默认：今天所在订阅年度之前的最近一年）。</translation>
    </message>
    <message>
        <source>whole: the whole year (default); same: the months of last year&apos;s order. A closed start month moves to the earliest open one.</source>
        <translation>whole：全年（默认）；same：去年订单的月份。已截止的起订月顺延到最早可订的月份。</translation>
    </message>
    <message>
        <source>Print the report only; change nothing.</source>
        <translation>只输出报告；不做任何改动。</translation>
    </message>
    <message>
        <source>Also write the report to FILE (.xls, .xlsx or .csv by its extension).</source>
        <translation>同时把报告写到 FILE（按扩展名为 .xls、.xlsx 或 .csv）。</translation>
    </message>
    <message>
        <source>Undo the latest renewal, while no order of its new year has been changed since.</source>
        <translation>撤销最近一次续订，前提是此后新年度的订单都没有改动过。</translation>
    </message>
    <message>
        <source>--months must be whole or same, not &apos;%1&apos;</source>
        <translation>--months 只能是 whole 或 same，不能是“%1”</translation>
    </message>
    <message>
        <source>: report written
</source>
        <translation>：报告已写出
</translation>
    </message>
    <message>
        <source>dry run: nothing changed
</source>
        <translation>只是预演：没有任何改动
</translation>
    </message>
    <message>
        <source>renewal not made: its report could not be written (%1)</source>
        <translation>没有续订：报告没能写出（%1）</translation>
    </message>
    <message>
        <source>%1 orders of %2 moved to the order history, %3 renewed for %4
</source>
        <translation>%2 年的 %1 个订单已移入历年订单，%3 个已续订到 %4 年
</translation>
    </message>
    <message>
        <source>the renewal was made and stands, but its last line could not be written (%1); &apos;vedosys-cli renew --undo&apos; takes it back</source>
        <translation>续订已完成并且有效，但最后一行没能写出（%1）；“vedosys-cli renew --undo”可以撤销</translation>
    </message>
    <message>
        <source>The year to list (default: list the years).</source>
        <translation>要列出的年度（默认：列出各年度）。</translation>
    </message>
    <message>
        <source>Write the year&apos;s orders to FILE (.xls, .xlsx or .csv by its extension) with the order list&apos;s columns and sums.</source>
        <translation>把该年度的订单按订单列表的各列和合计写到 FILE（按扩展名为 .xls、.xlsx 或 .csv）。</translation>
    </message>
    <message>
        <source>Write the amounts per year and kind (the history and the order list) as an SVG bar chart to FILE.</source>
        <translation>把各年度各类报刊的金额（历年订单和订单列表）画成 SVG 柱状图写到 FILE。</translation>
    </message>
    <message>
        <source>--out needs --year</source>
        <translation>--out 需要 --year</translation>
    </message>
    <message>
        <source>--chart covers every year and kind: it takes no --year, --kind or --out</source>
        <translation>--chart 涵盖所有年度和种类：不能再给 --year、--kind 或 --out</translation>
    </message>
    <message>
        <source> years
</source>
        <translation> 个年度
</translation>
    </message>
    <message>
        <source>the order history is empty
</source>
        <translation>历年订单为空
</translation>
    </message>
    <message>
        <source>%1 %2 orders %3</source>
        <translation>%1 %2 个订单 %3</translation>
    </message>
    <message>
        <source>the order history holds no orders of %1%2</source>
        <translation>历年订单中没有 %1 年%2的订单</translation>
    </message>
    <message>
        <source>%1 must be a date yyyy-MM-dd, not &apos;%2&apos;</source>
        <translation>%1 必须是 yyyy-MM-dd 格式的日期，不能是“%2”</translation>
    </message>
    <message>
        <source>%1 %2 is after today (%3)</source>
        <translation>%1 %2 在今天（%3）之后</translation>
    </message>
    <message>
        <source>Only issues expected on or before DATE (yyyy-MM-dd).</source>
        <translation>只列预计在 DATE（yyyy-MM-dd）及以前到的各期。</translation>
    </message>
    <message>
        <source>Only the periodical with code C.</source>
        <translation>只列报刊代号为 C 的报刊。</translation>
    </message>
    <message>
        <source>note: </source>
        <translation>注意：</translation>
    </message>
    <message>
        <source>The periodical&apos;s code.</source>
        <translation>报刊代号。</translation>
    </message>
    <message>
        <source>The issue&apos;s expected date (yyyy-MM-dd).</source>
        <translation>该期的预计日期（yyyy-MM-dd）。</translation>
    </message>
    <message>
        <source>Copies that came (default: all still missing).</source>
        <translation>到了的份数（默认：仍缺的全部份数）。</translation>
    </message>
    <message>
        <source>The day they came (default: today).</source>
        <translation>到刊的日期（默认：今天）。</translation>
    </message>
    <message>
        <source>Only orders of kind K (when a code is in two catalogues).</source>
        <translation>只登记种类为 K 的订单（报刊代号在两个目录中都有时）。</translation>
    </message>
    <message>
        <source>Only orders of title T (editions under one code).</source>
        <translation>只登记报刊名称为 T 的订单（一个报刊代号下有几个版本时）。</translation>
    </message>
    <message>
        <source>An issue not predicted (增刊) came on DATE.</source>
        <translation>在 DATE 到了一期没有预计到的刊（增刊）。</translation>
    </message>
    <message>
        <source>The issue of DATE came combined with the next (合刊).</source>
        <translation>DATE 这一期与下一期合为一期到了（合刊）。</translation>
    </message>
    <message>
        <source>The issue of DATE will not come (不再催缺).</source>
        <translation>DATE 这一期不会再来（不再催缺）。</translation>
    </message>
    <message>
        <source>checkin needs CODE and DATE</source>
        <translation>checkin 需要 CODE 和 DATE</translation>
    </message>
    <message>
        <source>CODE must name a periodical, not be empty</source>
        <translation>CODE 必须指明一种报刊，不能为空</translation>
    </message>
    <message>
        <source>--copies must be a positive number</source>
        <translation>--copies 必须是正数</translation>
    </message>
    <message>
        <source>give one of --supplement, --combined and --not-coming</source>
        <translation>--supplement、--combined 和 --not-coming 只能给一个</translation>
    </message>
    <message>
        <source>--copies goes with a check-in or --supplement only</source>
        <translation>--copies 只能用于到刊登记或 --supplement</translation>
    </message>
    <message>
        <source> copies of a supplement checked in
</source>
        <translation> 份增刊已登记
</translation>
    </message>
    <message>
        <source>%1 has no issue expected on %2 (see: expected --code %1)</source>
        <translation>%1 没有预计在 %2 到的期次（见：expected --code %1）</translation>
    </message>
    <message>
        <source>: will not come; no claim slip names it again
</source>
        <translation>：不会再来，催缺单不再列出
</translation>
    </message>
    <message>
        <source>: checked in with the next issue as one on </source>
        <translation>：与下一期合为一期登记，到刊日期 </translation>
    </message>
    <message>
        <source> copies checked in on </source>
        <translation> 份已登记，到刊日期 </translation>
    </message>
    <message>
        <source>Late as of DATE (default: today).</source>
        <translation>截至 DATE 的缺期（默认：今天）。</translation>
    </message>
    <message>
        <source>The .xls, .xlsx or .csv file to write.</source>
        <translation>要写出的 .xls、.xlsx 或 .csv 文件。</translation>
    </message>
    <message>
        <source>The PDF file to write.</source>
        <translation>要写出的 PDF 文件。</translation>
    </message>
    <message>
        <source>Also the issues claimed on an earlier slip.</source>
        <translation>也包括以前的催缺单上已催缺的期次。</translation>
    </message>
    <message>
        <source>give one of --out FILE and --pdf FILE</source>
        <translation>--out FILE 和 --pdf FILE 要给出其中一个</translation>
    </message>
    <message>
        <source>the file name is empty</source>
        <translation>文件名为空</translation>
    </message>
    <message>
        <source>no issues to claim as of </source>
        <translation>没有需要催缺的期次，截至 </translation>
    </message>
    <message>
        <source> issues claimed
</source>
        <translation> 期已催缺
</translation>
    </message>
    <message>
        <source>The day the issues were checked in (default: today).</source>
        <translation>登记到刊的日期（默认：今天）。</translation>
    </message>
    <message>
        <source>give at most one of --out FILE and --pdf FILE</source>
        <translation>--out FILE 和 --pdf FILE 最多给出一个</translation>
    </message>
    <message>
        <source>no issues checked in on </source>
        <translation>这一天没有到刊登记：</translation>
    </message>
    <message>
        <source> lines
</source>
        <translation> 行
</translation>
    </message>
    <message>
        <source>--name applies to one FILE only</source>
        <translation>--name 只能用于一个 FILE</translation>
    </message>
    <message>
        <source>this build of vedosys-cli draws no pages</source>
        <translation>这个版本的 vedosys-cli 不能排版页面</translation>
    </message>
    <message>
        <source>unit budget needs DEPT and AMOUNT (or &apos;none&apos;)</source>
        <translation>unit budget 需要 DEPT 和 AMOUNT（或“none”）</translation>
    </message>
    <message>
        <source>AMOUNT must be a number from 0 on, not &apos;%1&apos;</source>
        <translation>AMOUNT 必须是不小于 0 的数，不能是“%1”</translation>
    </message>
    <message>
        <source>add, remove, list, summary, budget or payer.</source>
        <translation>add、remove、list、summary、budget 或 payer。</translation>
    </message>
    <message>
        <source>add: FILE...; remove: DEPT; budget: DEPT AMOUNT; payer: DEPT 公费|自费.</source>
        <translation>add：FILE...；remove：DEPT；budget：DEPT AMOUNT；payer：DEPT 公费|自费。</translation>
    </message>
    <message>
        <source>add: the department&apos;s name for the one FILE.</source>
        <translation>add：这一个 FILE 的部门名称。</translation>
    </message>
    <message>
        <source>add: read the desks&apos; password from the first line of standard input instead of the settings.</source>
        <translation>add：从标准输入的第一行读取各台电脑的密码，而不用设置里的密码。</translation>
    </message>
    <message>
        <source>summary: order, distribution, departments or receipts (one line per department and payer).</source>
        <translation>summary：order、distribution、departments 或 receipts（每个部门和付费方式一行）。</translation>
    </message>
    <message>
        <source>payer: the code of the one line to mark (with --period).</source>
        <translation>payer：要标记的那一行的报刊代号（与 --period 一起用）。</translation>
    </message>
    <message>
        <source>payer: the period of that line, as in the list.</source>
        <translation>payer：那一行的订期，与列表中的写法相同。</translation>
    </message>
    <message>
        <source>summary: write FILE (.xls, .xlsx or .csv by extension).</source>
        <translation>summary：写出 FILE（按扩展名为 .xls、.xlsx 或 .csv）。</translation>
    </message>
    <message>
        <source>summary: write the printout to FILE.</source>
        <translation>summary：把打印的页面写到 FILE。</translation>
    </message>
    <message>
        <source>unit needs an ACTION: add, remove, list, summary, budget</source>
        <translation>unit 需要一个 ACTION：add、remove、list、summary、budget</translation>
    </message>
    <message>
        <source>unit add needs at least one FILE</source>
        <translation>unit add 至少需要一个 FILE</translation>
    </message>
    <message>
        <source>unit remove needs one DEPT</source>
        <translation>unit remove 需要一个 DEPT</translation>
    </message>
    <message>
        <source>unit %1 takes no further arguments</source>
        <translation>unit %1 不能再带参数</translation>
    </message>
    <message>
        <source>--view is one of order, distribution, departments, receipts</source>
        <translation>--view 只能是 order、distribution、departments、receipts 之一</translation>
    </message>
    <message>
        <source>unit payer needs DEPT and 公费 or 自费</source>
        <translation>unit payer 需要 DEPT 以及“公费”或“自费”</translation>
    </message>
    <message>
        <source>a line is named by --code and --period, both</source>
        <translation>一行由 --code 和 --period 共同指明，两者都要给出</translation>
    </message>
    <message>
        <source>unknown ACTION &apos;%1&apos;: add, remove, list, summary, budget, payer</source>
        <translation>没有“%1”这个 ACTION：可以是 add、remove、list、summary、budget、payer</translation>
    </message>
    <message>
        <source>folder not found: %1</source>
        <translation>找不到文件夹：%1</translation>
    </message>
    <message>
        <source>not a folder: %1</source>
        <translation>不是文件夹：%1</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>无法建立文件夹 %1</translation>
    </message>
    <message>
        <source> and </source>
        <translation>和</translation>
    </message>
    <message>
        <source>dates estimated from the frequency</source>
        <translation>日期按刊期估算</translation>
    </message>
    <message>
        <source>issues estimated from the prices</source>
        <translation>期数按价格估算</translation>
    </message>
    <message>
        <source>no issues: the period is shorter than one issue</source>
        <translation>一期也没有：订期比一期还短</translation>
    </message>
    <message>
        <source>no issues</source>
        <translation>一期也没有</translation>
    </message>
    <message>
        <source>invalid UTF-8 (byte %1); the file seems not to be UTF-8 (for GB18030 or GBK give --encoding gb18030)</source>
        <translation>不是有效的 UTF-8（第 %1 字节）；这个文件看来不是 UTF-8 编码（GB18030 或 GBK 编码的文件请给出 --encoding gb18030）</translation>
    </message>
    <message>
        <source>invalid GB18030 (byte %1); the file seems not to be GB18030</source>
        <translation>不是有效的 GB18030（第 %1 字节）；这个文件看来不是 GB18030 编码</translation>
    </message>
    <message>
        <source>invalid UTF-8 (byte %1); the file seems not to be UTF-8, and it does not read as GB18030 either</source>
        <translation>不是有效的 UTF-8（第 %1 字节）；这个文件看来不是 UTF-8 编码，按 GB18030 也读不出来</translation>
    </message>
    <message>
        <source>%1: cannot open: %2</source>
        <translation>%1：不能打开：%2</translation>
    </message>
    <message>
        <source>%1: cannot read: %2</source>
        <translation>%1：不能读取：%2</translation>
    </message>
    <message>
        <source>%1:%2: byte-order mark (U+FEFF) inside the file, where files were joined; remove it</source>
        <translation>%1:%2：文件中间有字节顺序标记（U+FEFF），是几个文件接在一起的地方；请删掉它</translation>
    </message>
    <message>
        <source>%1:%2: quote inside an unquoted field</source>
        <translation>%1:%2：没有加引号的字段里有引号</translation>
    </message>
    <message>
        <source>%1:%2: text after a closing quote</source>
        <translation>%1:%2：右引号后面还有文字</translation>
    </message>
    <message>
        <source>%1:%2: unterminated quoted field</source>
        <translation>%1:%2：加引号的字段没有结束的引号</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>不能建立文件“%1”。%2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>不能写入文件“%1”。%2</translation>
    </message>
    <message>
        <source>Cannot replace file &quot;%1&quot;. %2</source>
        <translation>不能替换文件“%1”。%2</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; belongs to another user; it is not followed</source>
        <translation>链接“%1”属于另一个用户，程序不跟随它</translation>
    </message>
    <message>
        <source>The file was not written completely</source>
        <translation>文件没有完整写入</translation>
    </message>
    <message>
        <source>VEDOSYS_CONFIG names no settings file: %1</source>
        <translation>VEDOSYS_CONFIG 指定的设置文件不存在：%1</translation>
    </message>
    <message>
        <source>cannot read the settings file %1</source>
        <translation>不能读取设置文件 %1</translation>
    </message>
    <message>
        <source>GB18030 converter unavailable: %1</source>
        <translation>没有 GB18030 编码转换器：%1</translation>
    </message>
    <message>
        <source>File already exists: %1</source>
        <translation>文件已存在：%1</translation>
    </message>
    <message>
        <source>%1 is not a vedosys database (an unencrypted SQLite file)</source>
        <translation>%1 不是本程序的数据库文件（是没有加密的 SQLite 文件）</translation>
    </message>
    <message>
        <source>%1 is not a vedosys database</source>
        <translation>%1 不是本程序的数据库文件</translation>
    </message>
    <message>
        <source>%1 is encrypted, but the password setting (Database/Password) is empty</source>
        <translation>%1 是加密的，但设置里的密码（Database/Password）为空</translation>
    </message>
    <message>
        <source>%1 is damaged, or the settings hold another password</source>
        <translation>%1 已损坏，或者设置里的密码不是它的密码</translation>
    </message>
    <message>
        <source>Database file is in use by another program: %1</source>
        <translation>数据库文件正被另一个程序使用：%1</translation>
    </message>
    <message>
        <source>%1 is damaged</source>
        <translation>%1 已损坏</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>不能打开 %1：%2</translation>
    </message>
    <message>
        <source>%1 is not a vedosys database (it holds no tables)</source>
        <translation>%1 不是本程序的数据库文件（里面没有表）</translation>
    </message>
    <message>
        <source>Database is not open</source>
        <translation>数据库没有打开</translation>
    </message>
    <message>
        <source>A copy of the file cannot be made inside a transaction</source>
        <translation>事务进行中不能复制文件</translation>
    </message>
    <message>
        <source>Database connection is not open</source>
        <translation>数据库连接没有打开</translation>
    </message>
    <message>
        <source>Invalid kind of periodical: %1</source>
        <translation>没有这种报刊种类：%1</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;. %2</source>
        <translation>不能读取“%1”。%2</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;</source>
        <translation>不能建立文件夹“%1”</translation>
    </message>
    <message>
        <source>no table %1</source>
        <translation>缺少表 %1</translation>
    </message>
    <message>
        <source>No current record</source>
        <translation>没有当前记录</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; not found</source>
        <translation>没有字段“%1”</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>“%1”不是有效的数值</translation>
    </message>
    <message>
        <source>Cannot %1: data set is closed</source>
        <translation>不能执行 %1：数据集已关闭</translation>
    </message>
    <message>
        <source>Cannot %1: data set is not in browse mode</source>
        <translation>不能执行 %1：数据集不在浏览状态</translation>
    </message>
    <message>
        <source>Dataset not in edit or insert mode</source>
        <translation>数据集不在编辑或插入状态</translation>
    </message>
    <message>
        <source>the database file is in use by another program</source>
        <translation>数据库文件正被另一个程序使用</translation>
    </message>
    <message>
        <source>the disk is full; the change was not saved</source>
        <translation>磁盘已满，改动没有保存</translation>
    </message>
    <message>
        <source>the database file is damaged</source>
        <translation>数据库文件已损坏</translation>
    </message>
    <message>
        <source>the database file is read-only; the change was not saved</source>
        <translation>数据库文件是只读的，改动没有保存</translation>
    </message>
    <message>
        <source>reading or writing the database file failed</source>
        <translation>读写数据库文件出错</translation>
    </message>
    <message>
        <source>cannot open the database file</source>
        <translation>不能打开数据库文件</translation>
    </message>
    <message>
        <source>database error</source>
        <translation>数据库出错</translation>
    </message>
    <message>
        <source>Keyword too long for a contains search: its search pattern takes %1 bytes, at most %2 are allowed</source>
        <translation>关键字太长，不能做包含查询：它的查询式占 %1 字节，最多只能 %2 字节</translation>
    </message>
    <message>
        <source>Unknown field %1 in %2</source>
        <translation>%2 里没有字段 %1</translation>
    </message>
    <message>
        <source>the search key table %1 has no column rid</source>
        <translation>查询键表 %1 缺少 rid 列</translation>
    </message>
    <message>
        <source>Cannot check %1: no process for it</source>
        <translation>不能检查 %1：没有进程可以用来检查它</translation>
    </message>
    <message>
        <source>%1 is not a vedosys database (the engine cannot read its schema)</source>
        <translation>%1 不是本程序的数据库文件（数据库引擎读不出它的表结构）</translation>
    </message>
    <message>
        <source>%1 is damaged (%2)</source>
        <translation>%1 已损坏（%2）</translation>
    </message>
    <message>
        <source>%1: checking it takes more work than any order list</source>
        <translation>%1：检查它所需的工作量超过任何订单列表</translation>
    </message>
    <message>
        <source>the rows were changed by another program while they were being read; nothing was written, try again</source>
        <translation>读取期间这些行被另一个程序改动了；没有写出任何内容，请再试一次</translation>
    </message>
    <message>
        <source>%1: cannot write: %2</source>
        <translation>%1：不能写入：%2</translation>
    </message>
    <message>
        <source>%1:%2: %3 &apos;%4&apos; is not a number</source>
        <translation>%1:%2：%3“%4”不是数字</translation>
    </message>
    <message>
        <source>%1:%2: %3 &apos;%4&apos; is not a finite number</source>
        <translation>%1:%2：%3“%4”不是有限的数</translation>
    </message>
    <message>
        <source>%1:%2: %3 &apos;%4&apos; is negative</source>
        <translation>%1:%2：%3“%4”是负数</translation>
    </message>
    <message>
        <source>%1:%2: %3 &apos;%4&apos; is above the largest price %5</source>
        <translation>%1:%2：%3“%4”超过最高价格 %5</translation>
    </message>
    <message>
        <source>%1:%2: unknown column &apos;%3&apos;</source>
        <translation>%1:%2：没有“%3”这一列</translation>
    </message>
    <message>
        <source>%1:%2: duplicate column &apos;%3&apos;</source>
        <translation>%1:%2：“%3”列重复</translation>
    </message>
    <message>
        <source>%1:%2: missing column &apos;%3&apos;</source>
        <translation>%1:%2：缺少“%3”列</translation>
    </message>
    <message>
        <source>%1:%2: %3 fields, expected %4</source>
        <translation>%1:%2：有 %3 个字段，应为 %4 个</translation>
    </message>
    <message>
        <source>%1:1: missing header row</source>
        <translation>%1:1：缺少首行字段名</translation>
    </message>
    <message>
        <source>%1: file not found</source>
        <translation>%1：找不到文件</translation>
    </message>
    <message>
        <source>%1 already exists (use --force to replace it)</source>
        <translation>%1 已存在（要替换它请给出 --force）</translation>
    </message>
    <message>
        <source>%1 is not a regular file; it is left as it is</source>
        <translation>%1 不是普通文件，保持原样</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 不是文件夹</translation>
    </message>
    <message>
        <source>folder %1 does not exist</source>
        <translation>文件夹 %1 不存在</translation>
    </message>
    <message>
        <source>Invalid search field: %1</source>
        <translation>没有这个查询字段：%1</translation>
    </message>
    <message>
        <source>The catalogue has no database connection</source>
        <translation>目录没有数据库连接</translation>
    </message>
    <message>
        <source>%1: the database file is damaged (%2); it is left as it is</source>
        <translation>%1：数据库文件已损坏（%2），保持原样</translation>
    </message>
    <message>
        <source>Pinyin readings unavailable: ICU says %1</source>
        <translation>读不出拼音：ICU 报告 %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>“%1”不是有效的整数</translation>
    </message>
    <message>
        <source>cannot make a folder for the new catalogue in %1: %2</source>
        <translation>不能在 %1 里为新目录建立文件夹：%2</translation>
    </message>
    <message>
        <source>%1 is full: the renewal plan cannot be written there; nothing was changed (%2)</source>
        <translation>%1 已满，续订计划写不进去；没有做任何改动（%2）</translation>
    </message>
    <message>
        <source>the renewal plan cannot be written in %1; nothing was changed (%2)</source>
        <translation>续订计划不能写在 %1 里；没有做任何改动（%2）</translation>
    </message>
    <message>
        <source>cannot make the renewal&apos;s temporary files in %1: %2</source>
        <translation>不能在 %1 里建立续订用的临时文件：%2</translation>
    </message>
    <message>
        <source>Cannot write the renewal plan&apos;s temporary file &quot;%1&quot;. %2</source>
        <translation>不能写入续订计划的临时文件“%1”。%2</translation>
    </message>
    <message>
        <source>a renewal plan is made only once</source>
        <translation>续订计划只能制订一次</translation>
    </message>
    <message>
        <source>the renewal plan has no line %1</source>
        <translation>续订计划没有第 %1 行</translation>
    </message>
    <message>
        <source>Text too long for a spreadsheet cell (row %1, column %2)</source>
        <translation>文字太长，电子表格的单元格放不下（第 %1 行，第 %2 列）</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>写入出错</translation>
    </message>
    <message>
        <source>Code page 936 converter unavailable: %1</source>
        <translation>没有 936 代码页（GBK）转换器：%1</translation>
    </message>
    <message>
        <source>Code page 936 conversion failed: %1</source>
        <translation>转换为 936 代码页（GBK）出错：%1</translation>
    </message>
    <message>
        <source>Code page 936 conversion failed for U+%1</source>
        <translation>字符 U+%1 转换为 936 代码页（GBK）出错</translation>
    </message>
    <message>
        <source>Footer sum of &quot;%1&quot; out of range</source>
        <translation>“%1”的合计超出范围</translation>
    </message>
    <message>
        <source>Too many columns for a spreadsheet file: %1</source>
        <translation>列数太多，电子表格文件放不下：%1</translation>
    </message>
    <message>
        <source>Too many rows for a spreadsheet file: %1</source>
        <translation>行数太多，电子表格文件放不下：%1</translation>
    </message>
    <message>
        <source>Cannot write backup &quot;%1&quot;. %2</source>
        <translation>不能写入备份“%1”。%2</translation>
    </message>
    <message>
        <source>Cannot create the backup folder &quot;%1&quot;. %2</source>
        <translation>不能建立备份文件夹“%1”。%2</translation>
    </message>
    <message>
        <source>Cannot back up &quot;%1&quot;. %2 (%3)</source>
        <translation>不能备份“%1”。%2（%3）</translation>
    </message>
    <message>
        <source>It holds %1 bytes, not %2.</source>
        <translation>它有 %1 字节，而不是 %2 字节。</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>不能读取文件“%1”。%2</translation>
    </message>
    <message>
        <source>Cannot restore %1: </source>
        <translation>不能恢复 %1：</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>没有这个文件</translation>
    </message>
    <message>
        <source>it is not a database of this program (no table %1)</source>
        <translation>它不是本程序的数据库文件（缺少表 %1）</translation>
    </message>
    <message>
        <source>it is damaged (%1)</source>
        <translation>它已损坏（%1）</translation>
    </message>
    <message>
        <source>Cannot restore %1: it is the database file itself</source>
        <translation>不能恢复 %1：它就是数据库文件本身</translation>
    </message>
    <message>
        <source>%1 is open in a window of the program; close it before a restore</source>
        <translation>%1 正在本程序的窗口中打开；请先关闭窗口再恢复</translation>
    </message>
    <message>
        <source>the number of copies must be positive</source>
        <translation>份数必须是正数</translation>
    </message>
    <message>
        <source>a check-in needs the date the issue came</source>
        <translation>登记到刊需要到刊日期</translation>
    </message>
    <message>
        <source>%1 is a supplement, checked in already</source>
        <translation>%1 是增刊，已经登记</translation>
    </message>
    <message>
        <source>%1 is checked in already</source>
        <translation>%1 已经登记到刊</translation>
    </message>
    <message>
        <source>%1: %2 copies are missing, not %3</source>
        <translation>%1：缺 %2 份，不是 %3 份</translation>
    </message>
    <message>
        <source>%1 %2 is not checked in</source>
        <translation>%1 %2 还没有登记到刊</translation>
    </message>
    <message>
        <source>%1 is checked in: it came</source>
        <translation>%1 已经登记到刊：它已经到了</translation>
    </message>
    <message>
        <source>%1 is not marked as not coming</source>
        <translation>%1 没有标记为不再催缺</translation>
    </message>
    <message>
        <source>the corrected patterns of this file were written by a newer program (version %1)</source>
        <translation>这个文件里改正过的出版规律是较新版本的程序写的（版本 %1）</translation>
    </message>
    <message>
        <source>a pattern needs the periodical&apos;s code</source>
        <translation>出版规律需要报刊代号</translation>
    </message>
    <message>
        <source>issues a year must be 1 to 366, not %1</source>
        <translation>每年期数必须在 1 到 366 之间，不能是 %1</translation>
    </message>
    <message>
        <source>the mark of %1 of %2 was taken back by another program; list the issues again</source>
        <translation>%2 的 %1 的标记已被另一个程序撤销；请重新列出各期</translation>
    </message>
    <message>
        <source>a supplement needs a number of copies and a date</source>
        <translation>增刊需要份数和日期</translation>
    </message>
    <message>
        <source>the supplement was taken back by another program; list the issues again</source>
        <translation>这期增刊已被另一个程序撤销；请重新列出各期</translation>
    </message>
    <message>
        <source>the check-in of %1 of %2 was changed by another program; list the issues again</source>
        <translation>%2 的 %1 的到刊登记已被另一个程序改动；请重新列出各期</translation>
    </message>
    <message>
        <source>the issue log of this file was written by a newer program (version %1)</source>
        <translation>这个文件的到刊记录是较新版本的程序写的（版本 %1）</translation>
    </message>
    <message>
        <source>a check-in needs a number of copies and a date</source>
        <translation>登记到刊需要份数和日期</translation>
    </message>
    <message>
        <source>a line is named by its code and its period, both</source>
        <translation>一行要同时用报刊代号和订期指明</translation>
    </message>
    <message>
        <source>no department named %1</source>
        <translation>没有名为 %1 的部门</translation>
    </message>
    <message>
        <source>department %1 has no line %2 %3</source>
        <translation>部门 %1 没有 %2 %3 这一行</translation>
    </message>
</context>
</TS>
