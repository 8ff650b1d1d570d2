#include "SyntheticCatalogue.h"

#include "catalogue/CatalogueBuilder.h"
#include "common/AppError.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace SyntheticCatalogue {
namespace {

// No word here contains 日 or 报, so only the 日报 suffix matches the keyword.
const char* const prefixes[] = {"中国", "北京", "上海", "广东", "人民", "青年", "少年",
                                "农民", "工人", "南方", "华夏", "现代", "当代", "大众",
                                "科学", "世界", "环球", "东方", "西部", "江南"};
const char* const subjects[] = {"经济", "科技", "文化", "教育", "体育", "健康", "法制", "电脑",
                                "汽车", "旅游", "音乐", "美术", "文学", "历史", "地理", "财经"};
// Some of these contain 报 but none contains 日, so a title ending in one of them does not match the
// keyword.
const char* const otherSuffixes[] = {"晚报", "周刊", "杂志", "文摘", "学报", "画报", "月刊"};
const char* const editions[] = {"",        "",           "",           "（合订本）",
                                "·少儿版", "（上半月）", "（英文版）", ""};
const char* const places[] = {"北京", "上海", "广州", "天津", "重庆", "南京", "杭州", "武汉",
                              "成都", "西安", "沈阳", "长沙", "郑州", "济南", "福州", "昆明"};
const char* const categories[] = {"综合",     "经济", "科技", "文化教育", "文学艺术", "少儿",
                                  "医药卫生", "农业", "工业", "体育",     "社会科学", "语言文字"};
const char* const frequencies[] = {"日刊", "周刊", "旬刊", "半月刊", "月刊", "双月刊", "季刊"};
const char* const dates[] = {"每日出版", "每周一、四出版", "每月10日出版", "每月25日出版",
                             "逢单月出版"};
const char* const sentences[] = {"本刊以服务读者为宗旨，内容丰富，栏目新颖。",
                                 "面向全国发行，读者对象为广大干部、职工和学生。",
                                 "设有要闻、评论、经济、文化、体育等栏目。",
                                 "每期附赠增刊一册，全年共十二册。",
                                 "本报为对开八版，彩色印刷，邮局订阅。",
                                 "刊登国内外最新研究成果和学术动态。",
                                 "内容涵盖政策解读、市场分析、行业资讯等方面。",
                                 "适合中小学教师、家长及青少年阅读。",
                                 "曾获“全国百强报刊”称号，发行量居同类前列。",
                                 "大16开，每期96页，铜版纸封面。",
                                 "注：本刊自2012年起改为月刊，定价相应调整。",
                                 "另有网络版，订户可凭订单号免费阅读。"};

template <size_t N> QString pick(const char* const (&pool)[N], int i)
{
    // The index wraps around the pool, so callers can pass any growing number without knowing the
    // pool's size.
    return QString::fromUtf8(pool[size_t(i) % N]);
}

QString title(int i)
{
    // Mixed indices so neighbouring rows differ in every part.
    const QString suffix =
        (i % 100) < ContainsPercent ? containsKeyword() : pick(otherSuffixes, i / 3);
    // Stepping by 7 through 20 prefixes visits each once per 20 rows, and i / 20 then shifts the
    // cycle by one. For i = 31 the indices are 18, 12, 3 and 6, giving 西部文学文摘（英文版）.
    return pick(prefixes, i * 7 + i / 20) + pick(subjects, i / 2 + i * 3) + suffix +
           pick(editions, i / 5);
}

QString remarks(int i)
{
    QString text;
    // Every fifth row carries a long description over several lines.
    const int count = (i % 5 == 0) ? 16 + i % 7 : 1 + i % 2;
    // Long rows get 16 to 22 sentences, others one or two. A break comes before sentences 5, 10,
    // 15 and 20 (counting from 0), so row 10, with 19 sentences, spans four lines.
    for (int k = 0; k < count; ++k) {
        if (k > 0 && k % 5 == 0)
            text += QLatin1Char('\n');
        text += pick(sentences, i * 5 + k * 7);
    }
    // Puts an ASCII comma and double quotes into two rows of every hundred, so the file also
    // exercises CSV quoting and quote doubling.
    if (i % 50 == 7)
        text += QStringLiteral(" 订阅热线：\"010-6616,2000\"");
    return text;
}

QString cell(const QString& field, int kind, int i)
{
    // The three prices derive from this value, which runs from 1.50 to 30.75. Row 2 gives 3.00 a
    // month, 0.75 a copy and 36.00 a year.
    const double monthly = 1.5 + (i % 40) * 0.75;
    if (field == QStringLiteral("报刊代号"))
        return code(i);
    if (field == QStringLiteral("报刊名称"))
        return title(i + kind * 17);
    if (field == QStringLiteral("出版地"))
        return pick(places, i / 4 + kind);
    if (field == QStringLiteral("分类"))
        return pick(categories, i * 11 / 7);
    if (field == QStringLiteral("出版日期"))
        return pick(dates, i / 9);
    if (field == QStringLiteral("单价"))
        return QString::number(monthly / 4.0, 'f', 2);
    if (field == QStringLiteral("月价"))
        return QString::number(monthly, 'f', 2);
    if (field == QStringLiteral("全年价"))
        return QString::number(monthly * 12.0, 'f', 2);
    if (field == QStringLiteral("备注"))
        return remarks(i);
    if (field == QStringLiteral("刊期"))
        return pick(frequencies, i / 6);
    if (field == QStringLiteral("报刊种类"))
        return (i % 3 == 0) ? QStringLiteral("报纸") : QStringLiteral("期刊");
    if (field == QStringLiteral("国内统一刊号"))
        return QStringLiteral("CN%1-%2").arg(11 + i % 60).arg(i % 10000, 4, 10, QLatin1Char('0'));
    if (field == QStringLiteral("ISSN"))
        return QStringLiteral("%1-%2").arg(1000 + i % 9000).arg(i % 10000, 4, 10, QLatin1Char('0'));
    // An unmatched field yields an empty cell, so the row keeps as many columns as the header.
    return QString();
}

void appendCsvField(QByteArray& out, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // Testing bytes is enough: in UTF-8 these ASCII values never occur inside a multi-byte
    // character, and the full-width ， does not trigger quoting.
    const bool quote =
        utf8.contains(',') || utf8.contains('"') || utf8.contains('\n') || utf8.contains('\r');
    if (!quote) {
        out += utf8;
        return;
    }
    out += '"';
    for (const char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

QString password()
{
    return QStringLiteral("benchq");
}

QString containsKeyword()
{
    return QStringLiteral("日报");
}

QString code(int row)
{
    // Remainder and quotient by 90 together identify the row, which keeps codes unique: row 89
    // gives 90-1 and row 90 gives 1-2.
    return QStringLiteral("%1-%2").arg(1 + row % 90).arg(row / 90 + 1);
}

void writeCsv(const QString& dir, const int rows[3])
{
    for (int kind = 0; kind < Kind::Count; ++kind) {
        QFile file(QDir(dir).filePath(Kind::table(kind) + QStringLiteral(".csv")));
        if (!file.open(QIODevice::WriteOnly))
            throw AppError(QStringLiteral("%1: cannot write").arg(file.fileName()));
        // This one list orders both the header and the cells, so they stay aligned.
        const QStringList fields = Kind::catalogueFields(kind);
        QByteArray chunk = fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
        for (int i = 0; i < rows[kind]; ++i) {
            for (int f = 0; f < fields.size(); ++f) {
                if (f > 0)
                    chunk += ',';
                appendCsvField(chunk, cell(fields[f], kind, i));
            }
            chunk += "\r\n";
            // Flushing at about 1 MiB keeps memory bounded for large row counts; the write after
            // the loop stores the remainder, or just the header when there are no rows.
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        file.write(chunk);
    }
}

void build(const QString& dir, const int rows[3])
{
    const QString csvDir = QDir(dir).filePath(QStringLiteral("csv"));
    QDir().mkpath(csvDir);
    writeCsv(csvDir, rows);
    CatalogueBuilder::build(csvDir, Database::pathIn(dir), password(), true,
                            CatalogueBuilder::importOptions());
}

} // namespace SyntheticCatalogue
