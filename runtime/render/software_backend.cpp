#include "runtime/render/software_backend.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/render/draw_item.hpp"

namespace rt {

namespace {

// Vertex positions are snapped to 1/256 pixel so that coverage is decided in exact integer
// arithmetic: two polygons sharing an edge never both fill (or both miss) a pixel on it.
constexpr int kSubBits = 8;
constexpr std::int64_t kSub = 1 << kSubBits;
constexpr float kMaxCoord = 1.0e6f;

std::uint8_t toByte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

struct Rgbaf {
    float r, g, b, a;
};

// Straight-alpha "over".
inline void blend(Rgba8& d, const Rgbaf& s) {
    if (s.a <= 0) return;
    if (s.a >= 1) {
        d = {toByte(s.r), toByte(s.g), toByte(s.b), 255};
        return;
    }
    const float da = static_cast<float>(d.a) / 255.0f;
    const float keep = da * (1 - s.a);
    const float oa = s.a + keep;
    if (oa <= 0) {
        d = {0, 0, 0, 0};
        return;
    }
    const float inv = 1.0f / oa;
    d.r = toByte((s.r * s.a + static_cast<float>(d.r) / 255.0f * keep) * inv);
    d.g = toByte((s.g * s.a + static_cast<float>(d.g) / 255.0f * keep) * inv);
    d.b = toByte((s.b * s.a + static_cast<float>(d.b) / 255.0f * keep) * inv);
    d.a = toByte(oa);
}

// Texture lookups confined to the source rectangle, so the frames of a sheet do not bleed.
class Sampler {
public:
    Sampler(const Image& img, const Rect& source, Sampling mode) : img_(img), mode_(mode) {
        Rect s = source;
        if (s.width <= 0 || s.height <= 0) s = Rect(0, 0, static_cast<float>(img.width()), static_cast<float>(img.height()));
        x0_ = std::clamp(static_cast<int>(std::floor(s.x)), 0, img.width() - 1);
        y0_ = std::clamp(static_cast<int>(std::floor(s.y)), 0, img.height() - 1);
        x1_ = std::clamp(static_cast<int>(std::ceil(s.xMax())) - 1, x0_, img.width() - 1);
        y1_ = std::clamp(static_cast<int>(std::ceil(s.yMax())) - 1, y0_, img.height() - 1);
    }

    // The texels a texture coordinate reads along one axis: the two neighbours and the weight
    // of the second (bilinear), or the one texel (nearest).
    struct Tap {
        int first, second;
        float weight;
    };
    Tap tapX(float u) const { return tap(u, x0_, x1_); }
    Tap tapY(float v) const { return tap(v, y0_, y1_); }

    // Colour at texture position (u, v) in image pixels, straight alpha in 0..1.
    Rgbaf sample(float u, float v) const { return sample(tapX(u), tapY(v)); }

    Rgbaf sample(const Tap& x, const Tap& y) const {
        if (mode_ == Sampling::Nearest) {
            const Rgba8 p = img_.pixel(x.first, y.first);
            return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
        }
        const float tx = x.weight, ty = y.weight;
        const Rgba8 paa = img_.pixel(x.first, y.first), pba = img_.pixel(x.second, y.first);
        const Rgba8 pab = img_.pixel(x.first, y.second), pbb = img_.pixel(x.second, y.second);
        // Clear areas of pictures (the sky around clouds and hills) cost no arithmetic.
        if ((paa.a | pba.a | pab.a | pbb.a) == 0) return {0, 0, 0, 0};
        // Weighted by alpha (premultiplied) so transparent texels do not darken the edges.
        float r = 0, g = 0, b = 0, a = 0;
        auto add = [&](const Rgba8& p, float w) {
            const float pa = p.a * w;
            r += p.r * pa;
            g += p.g * pa;
            b += p.b * pa;
            a += pa;
        };
        add(paa, (1 - tx) * (1 - ty));
        add(pba, tx * (1 - ty));
        add(pab, (1 - tx) * ty);
        add(pbb, tx * ty);
        if (a <= 0) return {0, 0, 0, 0};
        const float inv = 1.0f / (a * 255.0f);
        return {r * inv, g * inv, b * inv, a / 255.0f};
    }

private:
    const Image& img_;
    Sampling mode_;
    int x0_, y0_, x1_, y1_;

    Tap tap(float t, int lo, int hi) const {
        if (mode_ == Sampling::Nearest) {
            const int i = std::clamp(static_cast<int>(std::floor(t)), lo, hi);
            return {i, i, 0};
        }
        const float f = t - 0.5f;
        const float fl = std::floor(f);
        return {std::clamp(static_cast<int>(fl), lo, hi), std::clamp(static_cast<int>(fl) + 1, lo, hi), f - fl};
    }
};

struct Affine {
    // u = a*x + b*y + c, v = d*x + e*y + f, over target pixel positions.
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

// The texture mapping of the first three corners that are not in a line.
bool solveAffine(const std::vector<Vec2>& p, const std::vector<Vec2>& uv, Affine& out) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t i1 = (i + 1) % n, i2 = (i + 2) % n;
        const double x0 = p[i].x, y0 = p[i].y;
        const double x1 = p[i1].x - x0, y1 = p[i1].y - y0;
        const double x2 = p[i2].x - x0, y2 = p[i2].y - y0;
        const double det = x1 * y2 - x2 * y1;
        if (std::fabs(det) < 1e-9) continue;
        const double u1 = uv[i1].x - uv[i].x, u2 = uv[i2].x - uv[i].x;
        const double v1 = uv[i1].y - uv[i].y, v2 = uv[i2].y - uv[i].y;
        out.a = (u1 * y2 - u2 * y1) / det;
        out.b = (u2 * x1 - u1 * x2) / det;
        out.c = uv[i].x - out.a * x0 - out.b * y0;
        out.d = (v1 * y2 - v2 * y1) / det;
        out.e = (v2 * x1 - v1 * x2) / det;
        out.f = uv[i].y - out.d * x0 - out.e * y0;
        return true;
    }
    return false;
}

// Floor and ceiling of a / b for b > 0, exact for negative a too.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

struct Edge {
    std::int64_t ax, ay, dx, dy;
    bool inclusive;  // pixel centres exactly on it belong to this polygon
    std::int64_t at(std::int64_t px, std::int64_t py) const { return dx * (py - ay) - dy * (px - ax); }
};

}  // namespace

SoftwareBackend::SoftwareBackend(int w, int h) : frame_(std::max(1, w), std::max(1, h)) {}

void SoftwareBackend::resize(int w, int h) { frame_ = Image(std::max(1, w), std::max(1, h)); }

void SoftwareBackend::beginFrame(Color c) { frame_.fill({toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}); }

std::optional<Image> SoftwareBackend::readPixels(std::string*) { return frame_; }

void SoftwareBackend::draw(const DrawItem& item) {
    const std::size_t n = item.points.size();
    if (n < 3 || item.color.a <= 0) return;
    const bool textured = item.image && !item.image->empty() && item.uvs.size() == n;
    if (item.image && !textured) return;

    std::vector<std::int64_t> xs(n), ys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float x = std::clamp(item.points[i].x, -kMaxCoord, kMaxCoord);
        const float y = std::clamp(item.points[i].y, -kMaxCoord, kMaxCoord);
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        xs[i] = std::llround(static_cast<double>(x) * kSub);
        ys[i] = std::llround(static_cast<double>(y) * kSub);
    }
    // Twice the signed area decides the winding; edges are then oriented so that the inside
    // is positive.
    std::int64_t area2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        area2 += xs[i] * ys[j] - xs[j] * ys[i];
    }
    if (area2 == 0) return;
    std::vector<Edge> edges;
    edges.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t a = i, b = (i + 1) % n;
        if (area2 < 0) std::swap(a, b);
        Edge e{xs[a], ys[a], xs[b] - xs[a], ys[b] - ys[a], false};
        if (e.dx == 0 && e.dy == 0) continue;
        // The same edge seen from the neighbouring polygon runs the other way, so exactly one
        // of the two includes the centres on it.
        e.inclusive = e.dy < 0 || (e.dy == 0 && e.dx > 0);
        edges.push_back(e);
    }

    const std::int64_t minX = *std::min_element(xs.begin(), xs.end()), maxX = *std::max_element(xs.begin(), xs.end());
    const std::int64_t minY = *std::min_element(ys.begin(), ys.end()), maxY = *std::max_element(ys.begin(), ys.end());
    const int W = frame_.width(), H = frame_.height();
    // Pixels whose centre (x + 0.5) may fall inside the bounds.
    auto firstPixel = [](std::int64_t v) { return static_cast<int>((v - kSub / 2 + kSub - 1) >> kSubBits); };
    auto lastPixel = [](std::int64_t v) { return static_cast<int>((v - kSub / 2) >> kSubBits); };
    const int x0 = std::max(0, firstPixel(minX)), x1 = std::min(W - 1, lastPixel(maxX));
    const int y0 = std::max(0, firstPixel(minY)), y1 = std::min(H - 1, lastPixel(maxY));
    if (x0 > x1 || y0 > y1) return;

    Affine map;
    if (textured && !solveAffine(item.points, item.uvs, map)) return;
    std::optional<Sampler> sampler;
    if (textured) sampler.emplace(*item.image, item.source, item.sampling);
    const Color tint = item.color;
    const Rgbaf flat{tint.r, tint.g, tint.b, tint.a};

    // An upright picture (turned by no angle, mirrored or not) reads the same texels down each
    // column and along each row: they are found once, with the very arithmetic a pixel would
    // use (a zero term adds nothing), so the frame is the same to the byte.
    const bool upright = textured && map.b == 0 && map.d == 0;
    std::vector<Sampler::Tap> columnTaps;
    if (upright) {
        const double uRow = map.b * (y0 + 0.5);
        columnTaps.reserve(static_cast<std::size_t>(x1 - x0 + 1));
        for (int x = x0; x <= x1; ++x) {
            const double cx = x + 0.5;
            columnTaps.push_back(sampler->tapX(static_cast<float>(map.a * cx + uRow + map.c)));
        }
    }
    // A texel tinted by the quad's colour; clear texels leave the pixel alone.
    auto blendTinted = [&tint](Rgba8& dst, Rgbaf s) {
        if (s.a <= 0) return;
        s.r *= tint.r;
        s.g *= tint.g;
        s.b *= tint.b;
        s.a *= tint.a;
        blend(dst, s);
    };
    Rgba8* pixels = frame_.data();
    for (int y = y0; y <= y1; ++y) {
        const std::int64_t py = static_cast<std::int64_t>(y) * kSub + kSub / 2;
        const std::int64_t px0 = static_cast<std::int64_t>(x0) * kSub + kSub / 2;
        // The run of pixel centres inside every edge on this row, in exact integer arithmetic:
        // an edge's value grows by `step` a pixel and must reach 0 (1 on a non-inclusive edge).
        int from = x0, to = x1;
        for (const Edge& e : edges) {
            const std::int64_t v0 = e.at(px0, py);
            const std::int64_t step = -e.dy * kSub;
            const std::int64_t need = e.inclusive ? 0 : 1;
            if (step == 0) {
                if (v0 < need) from = to + 1;
            } else if (step > 0) {
                from = static_cast<int>(std::max<std::int64_t>(from, x0 + ceilDiv(need - v0, step)));
            } else {
                to = static_cast<int>(std::min<std::int64_t>(to, x0 + floorDiv(v0 - need, -step)));
            }
            if (from > to) break;
        }
        if (from > to) continue;
        Rgba8* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(W);
        if (!textured) {
            for (int x = from; x <= to; ++x) blend(row[x], flat);
            continue;
        }
        const double cy = y + 0.5;
        const double uRow = map.b * cy, vRow = map.e * cy;
        if (upright) {
            // The texels of each column were found once for the whole quad; this row's once.
            const Sampler::Tap rowTap = sampler->tapY(static_cast<float>(map.d * (x0 + 0.5) + vRow + map.f));
            for (int x = from; x <= to; ++x)
                blendTinted(row[x], sampler->sample(columnTaps[static_cast<std::size_t>(x - x0)], rowTap));
            continue;
        }
        for (int x = from; x <= to; ++x) {
            const double cx = x + 0.5;
            const float u = static_cast<float>(map.a * cx + uRow + map.c);
            const float v = static_cast<float>(map.d * cx + vRow + map.f);
            blendTinted(row[x], sampler->sample(u, v));
        }
    }
}

}  // namespace rt
