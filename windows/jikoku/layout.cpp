// The clock window as laid out: 613 x 305 pixels of paper with the date and
// time in large type, the 12/24-hour choice and the way back. Rows are in
// stacking order, top first; no two controls overlap.

#include "windows/jikoku/layout.h"

namespace windows {
namespace {

using enum widgets::Kind;
using widgets::Bold;
using widgets::Regular;
using widgets::rgb;

// The one colour the three clock labels share: the heading dsp01 and the date and time lines.
constexpr auto green = rgb(0, 128, 0);

// clang-format off
const widgets::ControlRow controls[] = {
    {.name = "Command1", .kind = CommandButton, .box = {7200, 0, 1455, 615}, .tab = 6, .caption = u"戻\u3000る",
     .font = {.centipoints = 900, .weight = Bold}},
    {.name = "Timer1", .kind = Timer, .interval = 100, .onEachSecond = true},
    {.name = "Frame1", .kind = Frame, .box = {5760, 2160, 2775, 1575}, .tab = 3, .caption = u"時刻表示切替",
     .font = {.centipoints = 1800, .weight = Bold}, .text = rgb(0, 0, 128),
     .back = widgets::buttonFace, .accessibleName = u"時刻表示切替"},
    {.name = "outtime", .kind = OptionButton, .index = 1, .in = "Frame1", .box = {240, 960, 2175, 405}, .tab = 5,
     .caption = u" ２４時間表示", .font = {.centipoints = 1425, .weight = Bold}, .text = rgb(0, 0, 0),
     .back = widgets::buttonFace, .selected = true},
    {.name = "outtime", .kind = OptionButton, .index = 0, .in = "Frame1", .box = {240, 480, 2175, 390}, .tab = 4,
     .caption = u" １２時間表示", .font = {.centipoints = 1425, .weight = Bold}, .back = widgets::buttonFace},
    {.name = "dsp01", .kind = Label, .box = {960, 480, 5535, 615}, .tab = 2, .caption = u"   ただ今の日付と時刻です",
     .font = {.centipoints = 2175, .weight = Bold}, .text = green},
    {.name = "dsptime", .kind = Label, .box = {1080, 2760, 3915, 615}, .tab = 1, .caption = u"  12:01:02(am)  ",
     .font = {.centipoints = 2175, .weight = Bold, .italic = true}, .text = green, .border = true, .centred = true,
     .growsWithCaption = true},
    {.name = "dspdate", .kind = Label, .box = {840, 1320, 5535, 585}, .tab = 0,
     .caption = u"xxxxxxxxxxxxxxxxxxxxxxxxx", .font = {.centipoints = 2025, .weight = Bold, .italic = true}, .text = green, .border = true,
     .centred = true, .growsWithCaption = true},
};
// clang-format on

constexpr const char *icons[] = {":/clock_icon.png"};

} // namespace

// Sizes and boxes are in fifteenths of a pixel, as the pixel figures at the top bear out: 9195 /
// 15 = 613 wide and 4575 / 15 = 305 high, and 1425 centipoints is 14.25 points. In this window the
// outtime row with index 1, the 24-hour choice, is the selected one, so showTime, which reads
// element 0, finds it unset and starts the clock in 24-hour form; the main window selects element
// 0 and so starts in 12-hour form. Timer1 asks for 100 ms and onEachSecond.
const widgets::WindowLayout clockWindow = {
    .caption = u"日付と時刻の表示",
    .width = 9195,
    .height = 4575,
    .picture = ":/clock_background.bmp",
    .icons = icons,
    .font = {.centipoints = 1425, .weight = widgets::Regular},
    .controls = controls,
};

} // namespace windows
