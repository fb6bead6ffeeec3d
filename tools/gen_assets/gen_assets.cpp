// Draws every picture the program ships with, so that none of them has to be
// kept as a hand-edited binary:
//
//   main_background.bmp      800 x 600   beige paper, fine grain, faint scratches
//   clock_background.bmp     634 x 395   the same paper, cut from its own sheet
//   *_background@2x.bmp      each paper again at twice the size, for screens
//                                         scaled by more than 1: the same sheet
//                                         with a grain of its own finer pixels
//   app_icon_N.png           N x N       yellow smiley, N = 16, 24, 32, 48, 64,
//                                         128, 256, each drawn at its own size
//   app_icon.svg             scalable    the same smiley as shapes, for menus
//   clock_icon.png           32 x 32     cartoon face behind a small monitor
//
// Rerun after changing anything here:
//
//   cmake --build build --target mekuri_gen_assets && build/tools/gen_assets/mekuri_gen_assets assets
//
// The output must come out byte-identical on every run, so that regenerating
// never shows up as a spurious change.  Hence: every random number comes
// straight from std::mt19937 (whose sequence the standard pins down, unlike
// the distributions), the paper is computed in integers only, and the icons
// use nothing beyond + - * / on doubles before being averaged in integers.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace {

// ---------------------------------------------------------------- paper ----

// The paper is one colour darkened by a whole number of steps, so every pixel
// lies on a single short line of colours and the picture can be stored with a
// small palette and no loss at all.
constexpr int kShadeSteps = 40;

QRgb shadeColour(int step)
{
    // Each step darkens blue a little more than red and green, so the darker
    // marks lean towards old brown paper rather than grey.
    return qRgb(245 - step * 16 / 16, 240 - step * 17 / 16, 209 - step * 21 / 16);
}

// A number in [lo, hi] taken directly from the engine: the standard
// distributions are free to differ between libraries, mt19937 itself is not.
int pick(std::mt19937 &rng, int lo, int hi)
{
    return lo + static_cast<int>(rng() % static_cast<std::uint32_t>(hi - lo + 1));
}

// Smooth blotches: random heights on a coarse grid, blended with a smoothstep
// so that no grid lines show.  Heights and the result are in 1/256 steps.
void addMottle(std::vector<int> &dark, int w, int h, int cell, int maxDark, std::mt19937 &rng)
{
    const int gw = w / cell + 2;
    const int gh = h / cell + 2;
    std::vector<int> grid(static_cast<std::size_t>(gw * gh));
    for (int &g : grid)
        g = pick(rng, 0, maxDark);

    // smoothstep(f / cell) scaled to 0..4096
    std::vector<int> ease(static_cast<std::size_t>(cell));
    for (int f = 0; f < cell; ++f)
        ease[static_cast<std::size_t>(f)] =
            static_cast<int>(4096LL * f * f * (3 * cell - 2 * f) / (1LL * cell * cell * cell));

    for (int y = 0; y < h; ++y) {
        const int gy = y / cell;
        const long long ty = ease[static_cast<std::size_t>(y % cell)];
        for (int x = 0; x < w; ++x) {
            const int gx = x / cell;
            const long long tx = ease[static_cast<std::size_t>(x % cell)];
            auto at = [&](int i, int j) {
                return static_cast<long long>(grid[static_cast<std::size_t>(j * gw + i)]);
            };
            const long long top = at(gx, gy) * (4096 - tx) + at(gx + 1, gy) * tx;
            const long long bottom = at(gx, gy + 1) * (4096 - tx) + at(gx + 1, gy + 1) * tx;
            dark[static_cast<std::size_t>(y * w + x)] +=
                static_cast<int>((top * (4096 - ty) + bottom * ty) / (4096LL * 4096LL));
        }
    }
}

// A hair-thin scratch, drawn with a two-pixel antialiased step along its long
// axis (Wu's method) in 16.16 fixed point.  It fades in and out over its first
// and last thirds so that the ends never look cut off.
void addScratch(std::vector<int> &dark, int w, int h, int x0, int y0, int dx, int dy, int length, int strength)
{
    const bool steep = std::abs(dy) > std::abs(dx);
    const int major = steep ? dy : dx;
    const int minor = steep ? dx : dy;
    const int dir = major < 0 ? -1 : 1;
    const long long slope = (static_cast<long long>(minor) << 16) / std::abs(major);
    long long across = static_cast<long long>(steep ? x0 : y0) << 16;
    int along = steep ? y0 : x0;
    const int fade = std::max(1, length / 3);

    for (int i = 0; i < length; ++i, along += dir, across += slope) {
        const int edge = std::min(i, length - 1 - i);
        const int weight = edge >= fade ? strength : strength * edge / fade;
        const int a = static_cast<int>(across >> 16);
        const int frac = static_cast<int>((across & 0xFFFF) >> 8); // 0..255
        const int share[2] = {weight * (256 - frac) / 256, weight * frac / 256};
        for (int k = 0; k < 2; ++k) {
            const int px = steep ? a + k : along;
            const int py = steep ? along : a + k;
            if (px >= 0 && px < w && py >= 0 && py < h)
                dark[static_cast<std::size_t>(py * w + px)] += share[k];
        }
    }
}

// The sheet is laid out in the picture's own pixels (w x h); with a scale of 2
// it is drawn on a grid twice as fine: the blotches, flecks and scratches come
// from the same draws at the same places, and only the grain is drawn anew,
// per fine pixel, from a second engine, so the first one's sequence (and with
// it the picture at scale 1) stays exactly as it was.
QImage paper(int w, int h, std::uint32_t seed, int scale = 1)
{
    std::mt19937 rng(seed);
    std::mt19937 fine(seed ^ 0x66696e65u);
    const int fw = w * scale;
    const int fh = h * scale;
    std::vector<int> dark(static_cast<std::size_t>(fw * fh), 0);

    addMottle(dark, fw, fh, 150 * scale, 3 * 256, rng);
    addMottle(dark, fw, fh, 45 * scale, 320, rng);

    // Fine grain everywhere, and now and then a slightly darker fleck.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int grain = pick(rng, 0, 3 * 256);
            const int fleck = pick(rng, 0, 499) == 0 ? pick(rng, 2 * 256, 4 * 256) : 0;
            for (int sy = 0; sy < scale; ++sy) {
                for (int sx = 0; sx < scale; ++sx) {
                    const int own = scale == 1 ? grain : pick(fine, 0, 3 * 256);
                    dark[static_cast<std::size_t>((y * scale + sy) * fw + x * scale + sx)] += own + fleck;
                }
            }
        }
    }

    // Scratches mostly run from upper left to lower right at a shallow angle;
    // a few stray ones go the other way so the pattern does not look combed.
    const int scratches = w * h / 3000;
    for (int n = 0; n < scratches; ++n) {
        int dx = 1024;
        int dy = pick(rng, 260, 1100);
        if (pick(rng, 0, 9) == 0)
            dy = -pick(rng, 80, 500);
        if (dy > 1024) { // steeper than 45 degrees: keep y as the long axis
            dx = 1024 * 1024 / dy;
            dy = 1024;
        }
        const int length = 24 + pick(rng, 0, 99) * pick(rng, 0, 99) / 45;
        // Start anywhere, including a little outside, so that scratches can
        // enter through the edges like on a real cut sheet.
        const int x0 = pick(rng, -length / 2, w);
        const int y0 = pick(rng, -length / 2, h);
        const int strength = pick(rng, 4 * 256, 9 * 256);
        addScratch(dark, fw, fh, x0 * scale, y0 * scale, dx, dy, length * scale, strength);
    }

    QImage image(fw, fh, QImage::Format_Indexed8);
    int deepest = 0;
    for (int y = 0; y < fh; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < fw; ++x) {
            const int step = std::clamp((dark[static_cast<std::size_t>(y * fw + x)] + 128) >> 8, 0, kShadeSteps - 1);
            deepest = std::max(deepest, step);
            line[x] = static_cast<uchar>(step);
        }
    }
    // Only as many palette entries as there are shades in use.
    QList<QRgb> table;
    for (int s = 0; s <= deepest; ++s)
        table.append(shadeColour(s));
    image.setColorTable(table);
    return image;
}

// ---------------------------------------------------------------- icons ----

// Premultiplied colour, for averaging coverage and for comparing palette
// entries so that a half-transparent edge is matched by how it will look.
struct Premul {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator<(const Premul &o) const { return std::tie(a, r, g, b) < std::tie(o.a, o.r, o.g, o.b); }
    bool operator==(const Premul &o) const = default;
};

Premul premul(QRgb c)
{
    const int a = qAlpha(c);
    return {(qRed(c) * a + 127) / 255, (qGreen(c) * a + 127) / 255, (qBlue(c) * a + 127) / 255, a};
}

QRgb straight(const Premul &p)
{
    if (p.a == 0)
        return qRgba(0, 0, 0, 0);
    auto un = [&](int v) { return std::min(255, (v * 255 + p.a / 2) / p.a); };
    return qRgba(un(p.r), un(p.g), un(p.b), p.a);
}

// A picture is a function from a point (in pixels, y down) to one of its inks,
// or -1 where the ground shows through.  Each pixel averages an 8 x 8 grid of
// such points.
using Scene = std::function<int(double x, double y)>;
constexpr int kSub = 8;

std::vector<Premul> render(int size, const std::vector<QRgb> &inks, const Scene &scene)
{
    std::vector<Premul> inkPremul;
    for (QRgb c : inks)
        inkPremul.push_back(premul(c));

    std::vector<Premul> pixels(static_cast<std::size_t>(size * size));
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Premul sum;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const int ink = scene(px + (sx + 0.5) / kSub, py + (sy + 0.5) / kSub);
                    if (ink < 0)
                        continue;
                    const Premul &c = inkPremul[static_cast<std::size_t>(ink)];
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                    sum.a += c.a;
                }
            }
            constexpr int n = kSub * kSub;
            pixels[static_cast<std::size_t>(py * size + px)] = {(sum.r + n / 2) / n, (sum.g + n / 2) / n,
                                                                (sum.b + n / 2) / n, (sum.a + n / 2) / n};
        }
    }
    return pixels;
}

long long distance(const Premul &p, const Premul &q)
{
    const long long dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b, da = p.a - q.a;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db + 3 * da * da;
}

// Median cut over the colours that are not already in the palette, weighted
// by how many pixels use each.  Returns up to `count` averaged colours.
std::vector<Premul> medianCut(std::vector<std::pair<Premul, int>> colours, int count)
{
    struct Box {
        std::size_t begin, end;
    };
    std::vector<Box> boxes;
    if (!colours.empty())
        boxes.push_back({0, colours.size()});

    auto channel = [](const Premul &p, int k) { return k == 0 ? p.r : k == 1 ? p.g : k == 2 ? p.b : p.a; };
    auto widest = [&](const Box &box, int &which) {
        int best = -1;
        for (int k = 0; k < 4; ++k) {
            int lo = 255, hi = 0;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                lo = std::min(lo, channel(colours[i].first, k));
                hi = std::max(hi, channel(colours[i].first, k));
            }
            if (hi - lo > best) {
                best = hi - lo;
                which = k;
            }
        }
        return best;
    };

    while (static_cast<int>(boxes.size()) < count) {
        // Split the box spanning the widest range of any channel.
        int bestBox = -1, bestRange = 0, bestChannel = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].end - boxes[b].begin < 2)
                continue;
            int k = 0;
            const int range = widest(boxes[b], k);
            if (range > bestRange) {
                bestRange = range;
                bestBox = static_cast<int>(b);
                bestChannel = k;
            }
        }
        if (bestBox < 0)
            break;
        Box &box = boxes[static_cast<std::size_t>(bestBox)];
        std::sort(colours.begin() + static_cast<long>(box.begin), colours.begin() + static_cast<long>(box.end),
                  [&](const auto &x, const auto &y) {
                      const int cx = channel(x.first, bestChannel), cy = channel(y.first, bestChannel);
                      return cx != cy ? cx < cy : x.first < y.first;
                  });
        long long total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i)
            total += colours[i].second;
        long long seen = 0;
        std::size_t cut = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            seen += colours[i].second;
            cut = i + 1;
            if (2 * seen >= total)
                break;
        }
        const Box upper{cut, box.end};
        box.end = cut;
        boxes.push_back(upper);
    }

    std::vector<Premul> result;
    for (const Box &box : boxes) {
        long long r = 0, g = 0, b = 0, a = 0, n = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            const auto &[c, w] = colours[i];
            r += 1LL * c.r * w;
            g += 1LL * c.g * w;
            b += 1LL * c.b * w;
            a += 1LL * c.a * w;
            n += w;
        }
        result.push_back({static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                          static_cast<int>((b + n / 2) / n), static_cast<int>((a + n / 2) / n)});
    }
    return result;
}

// Entry 0 is the transparent ground, then the pure inks so that flat areas
// keep their exact colour, then whatever slots remain go to the blended edge
// colours.  With enough room the picture is stored without any loss.
QImage toIndexed(int size, const std::vector<Premul> &pixels, const std::vector<QRgb> &inks, int maxColours)
{
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    for (QRgb c : inks) {
        if (!table.contains(c))
            table.append(c);
    }

    std::map<Premul, int> counts;
    for (const Premul &p : pixels) {
        if (p.a == 0)
            continue;
        bool isInk = false;
        for (QRgb c : table)
            isInk = isInk || premul(c) == p;
        if (!isInk)
            ++counts[p];
    }
    std::vector<std::pair<Premul, int>> blends(counts.begin(), counts.end());
    const int room = maxColours - static_cast<int>(table.size());
    for (const Premul &p : medianCut(blends, room))
        table.append(straight(p));

    std::vector<Premul> tablePremul;
    for (QRgb c : table)
        tablePremul.push_back(premul(c));

    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorTable(table);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Premul &p = pixels[static_cast<std::size_t>(y * size + x)];
            int best = 0;
            if (p.a != 0) {
                long long bestDistance = -1;
                for (std::size_t i = 1; i < tablePremul.size(); ++i) {
                    const long long d = distance(p, tablePremul[i]);
                    if (bestDistance < 0 || d < bestDistance) {
                        bestDistance = d;
                        best = static_cast<int>(i);
                    }
                }
            }
            image.setPixel(x, y, static_cast<uint>(best));
        }
    }
    return image;
}

bool inEllipse(double x, double y, double cx, double cy, double rx, double ry)
{
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
}

bool inCircle(double x, double y, double cx, double cy, double r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool inRect(double x, double y, double x0, double y0, double x1, double y1)
{
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

bool inRoundRect(double x, double y, double x0, double y0, double x1, double y1, double r)
{
    if (!inRect(x, y, x0, y0, x1, y1))
        return false;
    const double cx = std::clamp(x, x0 + r, x1 - r);
    const double cy = std::clamp(y, y0 + r, y1 - r);
    return inCircle(x, y, cx, cy, r);
}

// The lower part of a circle of radius r about (cx, cy), as a stroke with
// round ends; `rise` is how far the ends curl up, as dy / |dx| at the ends.
bool onSmile(double x, double y, double cx, double cy, double r, double half, double rise)
{
    const double dx = x - cx, dy = y - cy;
    if (dy >= rise * std::abs(dx)) {
        const double d = std::sqrt(dx * dx + dy * dy);
        if (std::abs(d - r) <= half)
            return true;
    }
    const double norm = std::sqrt(1.0 + rise * rise);
    const double ex = r / norm, ey = r * rise / norm;
    return inCircle(x, y, cx - ex, cy + ey, half) || inCircle(x, y, cx + ex, cy + ey, half);
}

// ------------------------------------------------------------ app icon ----

enum SmileyInk { Outline, Yellow, Shade, Light, Feature };

const std::vector<QRgb> kSmileyInks{
    qRgb(58, 36, 0),     // outline: a warm near-black reads softer than pure black
    qRgb(255, 222, 23),  // face
    qRgb(240, 172, 0),   // shaded lower right edge
    qRgb(255, 244, 140), // highlight
    qRgb(20, 14, 6),     // eyes and mouth
};

struct SmileyShape {
    double c, r, outline;                       // face circle
    double shadeShift, shadeR;                  // shaded crescent: outside a circle shifted up-left
    double hx, hy, hrx, hry;                    // highlight ellipse
    double ex, ey, erx, ery;                    // left eye (the right one mirrors it)
    double sx, sy, sr, shalf, srise;            // smile
    const char *const *pixelFeatures = nullptr; // if set: eyes and smile as whole pixels ('#')
};

Scene smiley(const SmileyShape &s)
{
    return [s](double x, double y) -> int {
        if (!inCircle(x, y, s.c, s.c, s.r))
            return -1;
        if (!inCircle(x, y, s.c, s.c, s.r - s.outline))
            return Outline;
        if (s.pixelFeatures) {
            if (s.pixelFeatures[static_cast<int>(y)][static_cast<int>(x)] == '#')
                return Feature;
        } else {
            if (inEllipse(x, y, s.ex, s.ey, s.erx, s.ery) || inEllipse(x, y, 2 * s.c - s.ex, s.ey, s.erx, s.ery))
                return Feature;
            if (onSmile(x, y, s.sx, s.sy, s.sr, s.shalf, s.srise))
                return Feature;
        }
        if (!inCircle(x, y, s.c - s.shadeShift, s.c - s.shadeShift, s.shadeR))
            return Shade;
        if (inEllipse(x, y, s.hx, s.hy, s.hrx, s.hry))
            return Light;
        return Yellow;
    };
}

// The smiley as drawn for 32 px, with every length scaled by k.
SmileyShape smileyShape(double k)
{
    SmileyShape s{};
    s.c = 16.0 * k, s.r = 15.6 * k, s.outline = 1.35 * k;
    s.shadeShift = 1.6 * k, s.shadeR = 14.4 * k;
    s.hx = 10.5 * k, s.hy = 7.5 * k, s.hrx = 4.2 * k, s.hry = 2.4 * k;
    s.ex = 11.5 * k, s.ey = 11.5 * k, s.erx = 1.9 * k, s.ery = 3.3 * k;
    s.sx = 16.0 * k, s.sy = 15.0 * k, s.sr = 8.6 * k, s.shalf = 1.15 * k, s.srise = 0.42;
    return s;
}

// From 24 px up the shapes are drawn afresh at the icon's own size, so a big
// icon has smooth edges rather than the 32 px pixels blown up. Up to 32 px the
// icon keeps to 16 colours; larger ones get more for their smoother edges.
QImage appIcon(int size)
{
    const int colours = size <= 32 ? 16 : 256;
    return toIndexed(size, render(size, kSmileyInks, smiley(smileyShape(size / 32.0))), kSmileyInks, colours);
}

// The same shapes as an SVG picture, in the 32 px coordinates.
QByteArray appIconSvg()
{
    const SmileyShape s = smileyShape(1.0);
    auto colour = [](SmileyInk ink) { return QColor(kSmileyInks[static_cast<std::size_t>(ink)]).name().toLatin1(); };
    auto num = [](double v) { return QByteArray::number(v, 'g', 6); };
    const double inner = s.r - s.outline;
    const double norm = std::sqrt(1.0 + s.srise * s.srise);
    const double ex = s.sr / norm, ey = s.sr * s.srise / norm;
    QByteArray svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n";
    svg += "  <defs><clipPath id=\"face\"><circle cx=\"" + num(s.c) + "\" cy=\"" + num(s.c) + "\" r=\"" + num(inner)
           + "\"/></clipPath></defs>\n";
    svg += "  <circle cx=\"" + num(s.c) + "\" cy=\"" + num(s.c) + "\" r=\"" + num(s.r) + "\" fill=\""
           + colour(Outline) + "\"/>\n";
    svg += "  <g clip-path=\"url(#face)\">\n";
    svg += "    <rect width=\"32\" height=\"32\" fill=\"" + colour(Shade) + "\"/>\n";
    svg += "    <circle cx=\"" + num(s.c - s.shadeShift) + "\" cy=\"" + num(s.c - s.shadeShift) + "\" r=\""
           + num(s.shadeR) + "\" fill=\"" + colour(Yellow) + "\"/>\n";
    svg += "    <ellipse cx=\"" + num(s.hx) + "\" cy=\"" + num(s.hy) + "\" rx=\"" + num(s.hrx) + "\" ry=\""
           + num(s.hry) + "\" fill=\"" + colour(Light) + "\"/>\n";
    svg += "  </g>\n";
    for (double x : {s.ex, 2 * s.c - s.ex})
        svg += "  <ellipse cx=\"" + num(x) + "\" cy=\"" + num(s.ey) + "\" rx=\"" + num(s.erx) + "\" ry=\""
               + num(s.ery) + "\" fill=\"" + colour(Feature) + "\"/>\n";
    svg += "  <path d=\"M " + num(s.sx - ex) + " " + num(s.sy + ey) + " A " + num(s.sr) + " " + num(s.sr) + " 0 0 0 "
           + num(s.sx + ex) + " " + num(s.sy + ey) + "\" fill=\"none\" stroke=\"" + colour(Feature)
           + "\" stroke-width=\"" + num(2 * s.shalf) + "\" stroke-linecap=\"round\"/>\n";
    svg += "</svg>\n";
    return svg;
}

// At 16 px a drawn eye or smile lands between pixels and smears into a grey
// blot, so there the features are set as whole pixels; only the round edge
// and the shading are still drawn and smoothed.
QImage appIcon16()
{
    static const char *const features[16] = {
        "................", "................", "................", "................",
        ".....#....#.....", ".....#....#.....", ".....#....#.....", "................",
        "................", "....#......#....", ".....#....#.....", "......####......",
        "................", "................", "................", "................",
    };
    SmileyShape s{};
    s.c = 8.0, s.r = 7.9, s.outline = 1.0;
    s.shadeShift = 0.9, s.shadeR = 7.3;
    s.hx = 5.2, s.hy = 3.4, s.hrx = 2.0, s.hry = 0.9;
    s.pixelFeatures = features;
    return toIndexed(16, render(16, kSmileyInks, smiley(s)), kSmileyInks, 16);
}

// ----------------------------------------------------------- clock icon ----

enum ClockInk {
    Line,
    Skin,
    HairDark,
    HairLight,
    Eye,
    MouthIn,
    Tongue,
    Curl,
    Bezel,
    BezelEdge,
    Screen,
    Glare,
    Stand,
    Lamp
};

const std::vector<QRgb> kClockInks{
    qRgb(72, 38, 24),    // outline of face and hair
    qRgb(255, 214, 172), // skin
    qRgb(22, 22, 34),    // hair, dark squares
    qRgb(84, 84, 104),   // hair, lighter squares
    qRgb(16, 12, 10),    // eyes
    qRgb(140, 24, 34),   // inside of the mouth
    qRgb(238, 104, 112), // tongue
    qRgb(222, 28, 28),   // curl on the cheek
    qRgb(184, 184, 190), // monitor case
    qRgb(44, 44, 54),    // monitor outline
    qRgb(0, 148, 138),   // screen
    qRgb(90, 206, 194),  // reflection on the screen
    qRgb(128, 128, 138), // stand
    qRgb(60, 220, 90),   // power lamp
};

// Distance test for a spiral built from half circles: odd turns are upper
// halves about (ax + step / 2, ay), even turns lower halves about (ax, ay),
// each half a step wider than the last, which joins up into one curl.
bool onCurl(double x, double y, double ax, double ay, double step, int turns, double half)
{
    for (int k = 1; k <= turns; ++k) {
        const bool upper = k % 2 == 1;
        const double cx = upper ? ax + step / 2 : ax;
        const double r = k * step / 2;
        const double dx = x - cx, dy = y - ay;
        if (upper ? dy > 0 : dy < 0)
            continue;
        if (std::abs(std::sqrt(dx * dx + dy * dy) - r) <= half)
            return true;
    }
    return false;
}

int clockScene(double x, double y)
{
    // The monitor stands in front of everything, in the lower left.
    if (inRoundRect(x, y, 3.0, 29.6, 12.6, 31.8, 0.9))
        return inRoundRect(x, y, 3.8, 30.3, 11.8, 31.1, 0.4) ? Stand : BezelEdge;
    if (inRect(x, y, 5.8, 27.5, 9.8, 30.0))
        return inRect(x, y, 6.6, 27.5, 9.0, 30.0) ? Stand : BezelEdge;
    if (inRoundRect(x, y, 0.2, 16.2, 15.4, 28.4, 1.6)) {
        if (!inRoundRect(x, y, 1.1, 17.1, 14.5, 27.5, 1.0))
            return BezelEdge;
        if (inCircle(x, y, 12.6, 26.0, 0.6))
            return Lamp;
        if (!inRect(x, y, 2.4, 18.4, 13.2, 25.2))
            return Bezel;
        if (!inRect(x, y, 3.2, 19.2, 12.4, 24.4))
            return BezelEdge;
        const double band = (x - 3.2) + (y - 19.2);
        if ((band > 2.2 && band < 4.0) || (band > 5.0 && band < 5.8))
            return Glare;
        return Screen;
    }

    // Hair: a cap over the top of the head with a zigzag fringe, falling a
    // little lower at the sides.  Checked in two-pixel squares.
    const double fx = x - 7.0;
    const double tooth = fx - 4.0 * std::floor(fx / 4.0); // 0..4, one fringe tooth
    const double fringe =
        8.6 + 2.2 * (1.0 - std::abs(tooth - 2.0) / 2.0) + std::max(0.0, std::abs(x - 19.5) - 7.5) * 1.6;
    if (inEllipse(x, y, 19.5, 12.5, 12.6, 11.4) && y < fringe + 0.9) {
        if (!inEllipse(x, y, 19.5, 12.5, 11.6, 10.4) || y >= fringe)
            return Line;
        const int cell = (static_cast<int>(std::floor(x / 2.0)) + static_cast<int>(std::floor(y / 2.0))) & 1;
        return cell ? HairLight : HairDark;
    }

    if (!inEllipse(x, y, 19.5, 15.5, 11.8, 12.2))
        return -1;
    if (!inEllipse(x, y, 19.5, 15.5, 10.8, 11.2))
        return Line;

    if (inEllipse(x, y, 16.0, 14.8, 1.1, 2.1) || inEllipse(x, y, 23.0, 14.8, 1.1, 2.1))
        return Eye;

    // Open smile: the lower half of an ellipse, outlined, with a tongue.
    if (y >= 19.0 && inEllipse(x, y, 19.4, 19.0, 4.5, 4.6)) {
        if (!inEllipse(x, y, 19.4, 19.0, 3.6, 3.7) || y < 19.8)
            return Line;
        if (inEllipse(x, y, 20.0, 23.0, 2.7, 1.9))
            return Tongue;
        return MouthIn;
    }

    if (onCurl(x, y, 25.9, 18.9, 1.6, 3, 0.42))
        return Curl;
    return Skin;
}

QImage clockIcon()
{
    return toIndexed(32, render(32, kClockInks, clockScene), kClockInks, 256);
}

// ----------------------------------------------------------------- main ----

bool saveText(const QByteArray &text, const QDir &dir, const QByteArray &name)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "mekuri_gen_assets: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    std::printf("%s  %lld bytes\n", name.constData(), static_cast<long long>(text.size()));
    return true;
}

bool save(const QImage &image, const QDir &dir, const QByteArray &name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    // The backgrounds are stored as uncompressed 8-bit BMP: the window needs
    // its picture before the first frame, and a BMP loads in a quarter of the
    // time a PNG takes to inflate. The icons stay PNG, with the strongest
    // compression (quality 0), for their transparency.
    const bool bitmap = path.endsWith(QLatin1String(".bmp"));
    if (!image.save(path, bitmap ? "BMP" : "PNG", bitmap ? -1 : 0)) {
        std::fprintf(stderr, "mekuri_gen_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s  %dx%d  %lld colours\n", name.constData(), image.width(), image.height(),
                static_cast<long long>(image.colorCount()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "mekuri_gen_assets: no such folder: %s\n", argv[1]);
        return 2;
    }

    bool ok = true;
    for (int scale : {1, 2}) {
        const QByteArray suffix = scale == 1 ? ".bmp" : "@2x.bmp";
        ok = save(paper(800, 600, 0x6d656b75u, scale), dir, "main_background" + suffix) && ok;
        ok = save(paper(634, 395, 0x72693237u, scale), dir, "clock_background" + suffix) && ok;
    }
    ok = save(appIcon16(), dir, "app_icon_16.png") && ok;
    for (int size : {24, 32, 48, 64, 128, 256})
        ok = save(appIcon(size), dir, "app_icon_" + QByteArray::number(size) + ".png") && ok;
    ok = saveText(appIconSvg(), dir, "app_icon.svg") && ok;
    ok = save(clockIcon(), dir, "clock_icon.png") && ok;
    return ok ? 0 : 1;
}
