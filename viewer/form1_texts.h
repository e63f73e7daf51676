// Every text that the main window shows, in one place.
#pragma once

#include <QString>
#include <array>

namespace viewer::texts {

inline const QString kTitle = QStringLiteral("Morvalen【Tesmarin】 JIS B 2210・2220・2313");

inline const QString kFileMenu = QStringLiteral("ﾌｧｲﾙ(&F)");
inline const QString kQuit = QStringLiteral("終了");
inline const QString kViewMenu = QStringLiteral("表示(&V)");
inline const QString kFrontTop = QStringLiteral("常に手前表示");
inline const QString kFormTopOn = QStringLiteral("ON");
inline const QString kFormTopOff = QStringLiteral("OFF");
inline const QString kHelpMenu = QStringLiteral("ﾍﾙﾌﾟ(&H)");
inline const QString kAbout = QStringLiteral("Morvalenについて");

inline const QString kCommand2 = QStringLiteral("終　了");

// The data control and what it reads.
inline const QString kData1Caption = QStringLiteral("     Tesmarin");
inline const QString kDatabaseFile = QStringLiteral("vorlan.mdb");
inline const QString kRecordSource = QStringLiteral("Tesmarin");

// Told instead of reading when the current folder cannot be determined:
// the file, our cause and the system's words.
inline const QString kNoCurrentFolder = QStringLiteral(
    "現在のフォルダーを特定できないため、データベース %1 を読み込みませんでした。\n\n原因: %2\nシステムの説明: %3");
inline const QString kFolderRemoved = QStringLiteral("フォルダーが削除されています。");
inline const QString kFolderTooLong = QStringLiteral("フォルダーのパスが長すぎます。");
inline const QString kFolderNoAccess = QStringLiteral("フォルダーをたどるアクセス権がありません。");
inline const QString kFolderOther = QStringLiteral("システムが現在のフォルダーを答えませんでした。");

// The nominal-size boxes: stored captions and fields.
inline const QString kLabel1Caption = QStringLiteral("A");
inline const QString kLabel2Caption = QStringLiteral("B");
inline const QString kLabel1Field = QStringLiteral("A");
inline const QString kLabel2Field = QStringLiteral("B");

inline const std::array<QString, 5> kTabCaptions = {
    QStringLiteral("JIS 5k･10k"), QStringLiteral("JIS 20k"), QStringLiteral("JIS 30k"),
    QStringLiteral("JIS 40･63k"), QStringLiteral("ｴﾙﾎﾞ･ﾁｰ"),
};

// Status panel 1 while each tab is current.
inline const std::array<QString, 5> kStatusTexts = {
    QStringLiteral("JIS 5,10k 10A～1000A [JIS B 2220(1990)]"),
    QStringLiteral("JIS 20k 10A～600A [JIS B 2220(1990)]"),
    QStringLiteral("JIS 30k 10A～500A [JIS B 2220(1990)]"),
    QStringLiteral("JIS 40,63k 15A～400A [JIS B 2210(1984)]"),
    QStringLiteral("JIS ｴﾙﾎﾞ･ﾁｰ 10A～1000A [JIS B 2313(1991)]"),
};

// Status panel 2 while the window is kept in front.
inline const QString kFormTopStatus = QStringLiteral("FormTop");

} // namespace viewer::texts
