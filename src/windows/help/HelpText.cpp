// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpText.h"

namespace help {

namespace {

// Supplies the help window's text and works out where its three links go. The rows are built once,
// at the first call, and the same lists are handed out after that. link() finds its row by
// searching rows() for the very constant that buildRows() put there, so text can be added above
// the links without an index to keep up to date. The keyboard rows come after the usage rows, so
// an index in rows() is also right in shownRows().
const QString kContactAddress = QStringLiteral("support@jiepaixing.example");
const QString kDownloadPage = QStringLiteral("https://jiepaixing.example/download");
const QString kRelatedName = QStringLiteral("节拍星日历");
const QString kRelatedPage = QStringLiteral("https://jiepaixing.example/calendar");

// Each of these must stay one row and differ from every other row: link() compares whole rows,
// leading spaces included, and takes the first equal one.
const QString kMailLine = QStringLiteral("Email:");
const QString kDownloadLine = QStringLiteral("    软件升级：");
const QString kRelatedLine = QStringLiteral("    友情链接：");

QStringList buildRows()
{
    return {
        QStringLiteral("             欢迎使用【节拍星】3.32"),
        QString(),
        QStringLiteral("    据科学家对人体的智力、体力和情绪三种生物节律研究发现，当人的各种"),
        QStringLiteral("生物钟运行高潮期时，人的精力最旺盛，办事效率高，智力超过平常；相反，"),
        QStringLiteral("当人的各种生物钟运行到临界期（由高潮期转入低潮期或由低潮期转入高潮期"),
        QStringLiteral("的二三天时间）和低潮期时，人的体力精力下降，情绪低落、办事效率低，工"),
        QStringLiteral("作易出差错。如果夫妇俩有多种生物钟运行在高潮期时怀孕生育，就能生出素"),
        QStringLiteral("质高的子女；反之，如果在多种生物钟运行在低潮期时怀孕，就可能生出素质"),
        QStringLiteral("差的婴儿。因而，实行生物钟优生法，选择生物钟运行到最佳时机怀孕生育，"),
        QStringLiteral("是提高新生儿素质的一项重要的新措施。"),
        QStringLiteral(" 一、数计表使用说明："),
        QStringLiteral(" 1.出生天数：表示从出生日到查询日共有的天数。"),
        QStringLiteral(" 2.智力节律：表示智力曲线在周期中的位置，接近“8”及“100%”者为佳。"),
        QStringLiteral(" 3.体力节律：表示体力曲线在周期中的位置，接近“6”及“100%”者为佳。"),
        QStringLiteral(" 4.情绪节律：表示情绪曲线在周期中的位置，接近“7”及“100%”者为佳。"),
        QStringLiteral(" 5.综合节律：表示三者节律曲线的综合情况，其值接近“100%”者为佳。"),
        QStringLiteral(" 6.评分：即根据三者节律的位置，所作的综合评价，接近“满分”者为佳。"),
        QStringLiteral(" 7.好日子：即多种生物钟运行在高潮期，接近“满分”的日子。"),
        QStringLiteral(" 二、曲线图使用说明："),
        QStringLiteral("   包括：1.智力曲线。2.体力曲线。3.情绪曲线。4.综合曲线。"),
        QStringLiteral("   曲线波峰为高潮期，波谷为低潮期，坐标中间为“0”值的部分为临界日,"),
        QStringLiteral("此时综合值常偏低。在右侧选择框中，可选择好日子。当夫妻双方生物节律"),
        QStringLiteral("处于最佳状态,即综合曲线处于高潮期时，那将是选择怀孕的最好时机。但同"),
        QStringLiteral("时应考虑月经周期的影响。"),
        QStringLiteral(" 三、软件声明:"),
        QStringLiteral("    感谢您使用【节拍星】！您对本软件有任何意见或建议，"),
        QStringLiteral("欢迎来信告诉我们，我们会认真对待每一条反馈。"),
        kMailLine,
        kDownloadLine,
        kRelatedLine,
    };
}

QStringList buildKeyRows()
{
    return {
        QStringLiteral(" 四、键盘："),
        QStringLiteral("   Tab 依次到各输入框、图和列表，在日期框中依次到年、月、日。"),
        QStringLiteral("   日期框：直接输入如“1990-5-17”，回车确认；上下方向键增减。"),
        QStringLiteral("   查多少天、分数下限：输入数字后按回车或离开时生效。"),
        QStringLiteral("   图：左右方向键到前后一个好日子，上下方向键逐行读读数。"),
        QStringLiteral("   Alt+左右方向键：前一天、后一天，按住连续移动。"),
        QStringLiteral("   菜单键或 Shift+F10：焦点所在处的菜单。F1：使用说明。"),
        QStringLiteral("   Ctrl+S 保存好日子  Ctrl+R 人员管理  Ctrl+M 月经周期"),
        QStringLiteral("   Ctrl+Y 全年一览  Ctrl+J 周期记录  Ctrl+Q 退出"),
    };
}

} // namespace

const QStringList& keyRows()
{
    static const QStringList all = buildKeyRows();
    return all;
}

QStringList shownRows()
{
    // 30 usage rows, the blank one and 9 keyboard rows make 40; the keyboard section starts at
    // index 31.
    return rows() + QStringList{QString()} + keyRows();
}

const QStringList& rows()
{
    static const QStringList all = buildRows();
    return all;
}

int halfWidth(const QString& row)
{
    int width = 0;
    for (const QChar c : row) {
        // Counts UTF-16 units: a digit between two Chinese quotation marks gives 2 + 1 + 2 = 5,
        // and a character stored as a surrogate pair counts 4.
        width += c.unicode() < 0x80 ? 1 : 2;
    }
    return width;
}

LinkLine link(Link which)
{
    const QStringList& all = rows();
    switch (which) {
    case Link::Mail:
        // The full stop belongs to the caption only; the target is built from the bare address.
        // The index is 27 with the present rows.
        return {static_cast<int>(all.indexOf(kMailLine)), kContactAddress + QLatin1Char('.'),
                QUrl(QStringLiteral("mailto:") + kContactAddress)};
    case Link::Download:
        return {static_cast<int>(all.indexOf(kDownloadLine)), kDownloadPage + QLatin1Char('.'),
                QUrl(kDownloadPage)};
    case Link::Related:
        break;
    }
    // Related leaves the switch by its break and is answered here, so the function ends in a
    // return on every path.
    return {static_cast<int>(all.indexOf(kRelatedLine)),
            QStringLiteral("《") + kRelatedName + QStringLiteral("》"), QUrl(kRelatedPage)};
}

} // namespace help
