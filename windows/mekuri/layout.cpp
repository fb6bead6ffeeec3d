// The main window as laid out: 800 x 598 pixels of paper with the fortune in
// the upper half, the weekday lookup in the middle and the clock at the bottom.
// Rows are in stacking order, top first.

#include "windows/mekuri/layout.h"

namespace windows {
namespace {

using enum widgets::Kind;
using widgets::Bold;
using widgets::Regular;
using widgets::rgb;

// Bold 14.25 points, the window's own font, also used by the OK button, the number prompt Label3,
// the instruction line start and the date prompt Label6.
constexpr widgets::FontStyle windowFont = {.centipoints = 1425, .weight = Bold};
// The face of the 12/24-hour frame and of both its option buttons, so the choice reads as one
// panel.
constexpr auto beige = rgb(241, 235, 203);
// Text of the title Label7, the blood-type line secdisp2 and lblgoto, and the outline of both
// seconds-bar shapes.
constexpr auto black = rgb(0, 0, 0);
// The prompts Label3 and Label4, each naming the box beside it as its buddy, insuu and Combo1.
constexpr auto purple = rgb(128, 0, 128);
// The two weekday captions, Label5 and Label6.
constexpr auto navy = rgb(0, 0, 128);
// The two answer lines: the fortune in secdisp and the weekday in outyoubi.
constexpr auto red = rgb(255, 0, 0);
// The clock heading and both clock lines, and the fill of shpscale, the part of the seconds bar
// that grows.
constexpr auto green = rgb(0, 128, 0);

// clang-format off
const widgets::ControlRow controls[] = {
    {.name = "Combo1", .kind = ComboBox, .box = {5400, 1680, 1695, 360}, .tab = 23, .caption = u"Combo1",
     .font = {.centipoints = 1200, .weight = Bold}, .accessibleName = u"血液型"},
    {.name = "Command2", .kind = CommandButton, .box = {10560, 7920, 1215, 495}, .tab = 20,
     .caption = u"時刻のみ表示ボタン", .font = {.centipoints = 975, .weight = Bold}},
    {.name = "Command1", .kind = CommandButton, .box = {10440, 0, 1575, 615}, .tab = 19,
     .caption = u"このプログラムの終了ボタン", .font = {.centipoints = 900, .weight = Bold}},
    {.name = "insuu", .kind = TextBox, .box = {2760, 1680, 495, 450}, .tab = 16, .font = {.centipoints = 2025, .weight = Regular},
     .centred = true, .maxLength = 1, .accessibleName = u"好きな数字",
     .accessibleDescription = u"Alt+Gで占います（「ＧＯ」のクリックと同じ）"},
    {.name = "Timer2", .kind = Timer, .interval = 2000},
    {.name = "inymd", .kind = TextBox, .box = {3720, 5880, 2415, 420}, .tab = 0, .font = {.centipoints = 1575, .weight = Bold},
     .centred = true, .accessibleName = u"年月日", .accessibleDescription = u"年/月/日の形で入力（例：2004/09/18）"},
    {.name = "okﾎﾞﾀﾝ", .kind = CommandButton, .box = {6840, 5880, 1095, 495}, .tab = 8, .caption = u"ＯＫ",
     .font = windowFont},
    {.name = "noﾎﾞﾀﾝ", .kind = CommandButton, .box = {8400, 5880, 1095, 495}, .tab = 7, .caption = u"ｷｬﾝｾﾙ",
     .font = {.centipoints = 975, .weight = Bold}},
    {.name = "Timer1", .kind = Timer, .interval = 100, .onEachSecond = true},
    {.name = "Frame1", .kind = Frame, .box = {8400, 7680, 1815, 975}, .tab = 4, .caption = u"時刻表示切替",
     .font = {.centipoints = 975, .weight = Bold}, .back = beige, .accessibleName = u"時刻表示切替"},
    {.name = "outtime", .kind = OptionButton, .index = 1, .in = "Frame1", .box = {120, 600, 1575, 255}, .tab = 6,
     .caption = u"２４時間表示", .font = {.centipoints = 900, .weight = Bold}, .back = beige},
    {.name = "outtime", .kind = OptionButton, .index = 0, .in = "Frame1", .box = {120, 240, 1575, 375}, .tab = 5,
     .caption = u"１２時間表示", .font = {.centipoints = 900, .weight = Bold}, .back = beige, .selected = true},
    {.name = "Label7", .kind = Label, .box = {1560, 120, 7815, 615}, .tab = 25,
     .caption = u"今日から１週間の運勢占いです(by pomu)", .font = {.centipoints = 2175, .weight = Bold}, .text = black},
    {.name = "secdisp2", .kind = Label, .box = {360, 3000, 11040, 1020}, .tab = 24, .caption = u"\u3000\u3000\u3000",
     .font = {.centipoints = 1200, .weight = Bold}, .text = black, .border = true},
    {.name = "Label4", .kind = Label, .box = {3480, 1680, 1815, 375}, .tab = 22, .caption = u"血液型は？",
     .font = {.centipoints = 1575, .weight = Bold}, .text = purple, .buddy = "Combo1"},
    {.name = "Label3", .kind = Label, .box = {360, 1680, 2535, 375}, .tab = 21, .caption = u"好きな数字（１桁）",
     .font = windowFont, .text = purple, .buddy = "insuu"},
    {.name = "shpscale", .kind = Shape, .box = {720, 8400, 735, 195}, .fill = green, .outline = black},
    {.name = "shpwaku", .kind = Shape, .box = {720, 8400, 7095, 195}, .fill = rgb(255, 255, 255), .outline = black},
    {.name = "Label2", .kind = Label, .box = {0, 8640, 2655, 255}, .tab = 18,
     .caption = u"C++とQtで作りました", .font = {.centipoints = 975, .weight = Bold}},
    {.name = "lblgoto", .kind = Label, .box = {8280, 1680, 1935, 375}, .tab = 17, .caption = u"ここををクリック",
     .font = {.centipoints = 1125, .weight = Bold}, .text = black},
    {.name = "secdisp", .kind = Label, .box = {360, 2280, 10965, 465}, .tab = 15, .font = {.centipoints = 1425, .weight = Bold, .italic = true},
     .text = red, .border = true, .centred = true},
    {.name = "stop", .kind = Label, .box = {7320, 1560, 855, 495}, .tab = 14, .caption = u"ＧＯ",
     .font = {.centipoints = 1800, .weight = Bold}, .border = true, .centred = true, .accessKey = Qt::ALT | Qt::Key_G},
    {.name = "start", .kind = Label, .box = {2280, 840, 7695, 375}, .tab = 13,
     .caption = u"あなたの好きな数字（１桁）と\u3000血液型を指定して下さい。", .font = windowFont,
     .text = rgb(128, 0, 0)},
    {.name = "Label1", .kind = Label, .box = {1200, 5880, 2175, 375}, .tab = 12, .caption = u"yyyy/mm/dd",
     .font = {.centipoints = 1575, .weight = Bold, .italic = true}, .text = rgb(192, 0, 0), .buddy = "inymd"},
    {.name = "outyoubi", .kind = Label, .box = {2160, 6480, 6975, 495}, .tab = 11, .font = {.centipoints = 1575, .weight = Bold},
     .text = red, .border = true, .centred = true},
    {.name = "Label6", .kind = Label, .box = {4560, 5160, 6855, 495}, .tab = 10,
     .caption = u"誕生日等、お探しの年月日を入力して下さい（西暦）", .font = windowFont, .text = navy, .buddy = "inymd"},
    {.name = "Label5", .kind = Label, .box = {480, 5040, 4215, 495}, .tab = 9,
     .caption = u"指定の曜日を探します！\u3000\u3000", .font = {.centipoints = 1800, .weight = Bold}, .text = navy},
    {.name = "dsp01", .kind = Label, .box = {2760, 7440, 4455, 375}, .tab = 3, .caption = u"   ただ今の日付と時刻です",
     .font = {.centipoints = 1575, .weight = Bold}, .text = green},
    {.name = "dsptime", .kind = Label, .box = {5520, 7920, 2325, 375}, .tab = 2, .caption = u"  12:01:02(am)  ",
     .font = {.centipoints = 1575, .weight = Bold, .italic = true}, .text = green, .border = true,
     .growsWithCaption = true},
    {.name = "dspdate", .kind = Label, .box = {720, 7920, 4305, 375}, .tab = 1,
     .caption = u"xxxxxxxxxxxxxxxxxxxxxxxxx", .font = {.centipoints = 1575, .weight = Bold, .italic = true}, .text = green, .border = true,
     .growsWithCaption = true},
};
// clang-format on

// The smiley, drawn for each size a desktop asks for, from menus to docks.
constexpr const char *icons[] = {":/app_icon_16.png", ":/app_icon_24.png",  ":/app_icon_32.png", ":/app_icon_48.png",
                                 ":/app_icon_64.png", ":/app_icon_128.png", ":/app_icon_256.png"};

} // namespace

// Sizes and boxes are in fifteenths of a pixel: 12000 / 15 = 800 wide and 8970 / 15 = 598 high, as
// the pixel figures at the top say. The two shapes share the origin {720, 8400} and the height
// 195: shpwaku is the full 7095-wide track and shpscale, listed before it and so stacked above it,
// starts 735 wide and is resized by Timer2_Timer. insuu takes one character, which matches the
// one-digit prompt. Timer1 asks for 100 ms and each second, Timer2 for 2000 ms, and stop answers
// Alt+G as the number box's description says.
const widgets::WindowLayout mainWindow = {
    .caption = u"今週から1週間の運勢占い（当たるかな？）\u3000＆\u3000曜日探し",
    .width = 12000,
    .height = 8970,
    .picture = ":/main_background.bmp",
    .icons = icons,
    .font = windowFont,
    .controls = controls,
};

} // namespace windows
