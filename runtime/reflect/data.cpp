/*
 * Moves field values between JSON and C++ objects, and turns the arguments and results of named
 * operations from and to text. Loading starts in loadFields, which matches each key of a record
 * with a field and hands the value to that field's loader; the read functions do the conversion. A
 * value that does not fit is reported to the LoadContext rather than thrown, so one load can
 * collect several errors. References by object path are only queued in the context and resolved
 * when its deferred list is run.
 */
#include "runtime/reflect/data.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "runtime/core/class_info.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"

namespace rt {

void LoadContext::error(const std::string& message) { errors.push_back(where() + message); }

// Builds the prefix of an error message from whichever parts are set. File a.json, object
// Root/Door, component Mover and field speed give "a.json: object 'Root/Door', component Mover,
// field 'speed': ".
std::string LoadContext::where() const {
    std::string w = file.empty() ? std::string("<data>") : file;
    w += ": ";
    if (!objectPath.empty()) w += "object '" + objectPath + "'";
    if (!component.empty()) w += (objectPath.empty() ? "" : ", ") + std::string("component ") + component;
    if (!fieldPath.empty()) {
        std::string f;
        for (const auto& p : fieldPath) {
            // A part that starts with '[' is an index and joins without a dot: "points", "[2]",
            // "x" reads points[2].x.
            if (!f.empty() && p[0] != '[') f += '.';
            f += p;
        }
        w += (objectPath.empty() && component.empty() ? "" : ", ") + std::string("field '") + f + "'";
    }
    // With nothing but the file known, the colon after its name already ends the prefix.
    if (!objectPath.empty() || !component.empty() || !fieldPath.empty()) w += ": ";
    return w;
}

GameObject* LoadContext::findObject(const std::string& path) const {
    // Objects registered in this context win over those the optional lookup finds.
    auto it = objectsByPath.find(path);
    if (it != objectsByPath.end()) return it->second;
    return lookup ? lookup(path) : nullptr;
}

namespace data {

void loadFields(const FieldList& list, void* object, const Json& j, LoadContext& ctx, const char* what) {
    // Null counts as a record without fields: the object keeps its values and no error is raised.
    if (j.is_null()) return;
    if (!j.is_object()) {
        ctx.error(std::string("expected the fields of ") + what + ", got " + kindName(j));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (list.recordHasObjectKeys && (key == "type" || key == "enabled")) continue;  // read by the object loader
        // The lookup comes before the test for the "fields" wrapper, so a class that has a field
        // of that name still gets it.
        const FieldInfo* f = list.field(key);
        if (!f && list.recordHasObjectKeys && key == "fields") {
            // Fields whose names the record itself uses ("type", "enabled") are written inside
            // "fields": {"type": "ToFill"}.
            FieldScope scope(ctx, key);
            // The copy has the flag off, so in the nested call "type" and "enabled" are looked up
            // as fields instead of being skipped, and a further "fields" key gets no special
            // treatment.
            FieldList inner = list;
            inner.recordHasObjectKeys = false;
            loadFields(inner, object, it.value(), ctx, what);
            continue;
        }
        if (!f) {
            ctx.error("unknown field \"" + key + "\"");
            continue;
        }
        FieldScope scope(ctx, key);
        f->load(f->address(object), it.value(), ctx);
    }
}


bool isNull(const Json& j) { return j.is_null(); }
bool isArray(const Json& j) { return j.is_array(); }
bool isString(const Json& j) { return j.is_string(); }
bool isNumber(const Json& j) { return j.is_number(); }
std::size_t size(const Json& j) { return j.size(); }
// The caller must pass an array and an index below its size.
const Json& at(const Json& j, std::size_t i) { return j[i]; }

std::string kindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "nothing (null)";
        case Json::value_t::boolean: return "true/false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "text \"" + j.get<std::string>() + "\"";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "a record";
        default: return "something unreadable";
    }
}

// Bytes that are not valid UTF-8 are replaced, since a strict dump would throw on them.
std::string text(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
void setNull(Json& j) { j = nullptr; }
void makeArray(Json& j) { j = Json::array(); }
// The returned reference points into the array's storage, so fill the element before appending the
// next one, which may move it.
Json& append(Json& array) {
    array.push_back(nullptr);
    return array.back();
}

void read(const Json& j, bool& v, LoadContext& ctx) {
    // Besides true and false, the whole numbers 0 and 1 are accepted; 2 and 1.0 are errors.
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1)) v = j.get<long long>() != 0;
    else ctx.error("expected true or false, got " + kindName(j));
}

// Shared by the integer overloads, which pass the limits of their type. Both limits are inclusive,
// and v is written only after its check has passed.
template <class I>
static void readInteger(const Json& j, I& v, LoadContext& ctx, long long lo, long long hi) {
    // Tested first because the code below works in signed 64 bits, where a larger unsigned value
    // would not keep its magnitude.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(INT64_MAX)) {
        ctx.error("whole number " + std::to_string(j.get<unsigned long long>()) + " is out of range");
        return;
    }
    if (j.is_number_integer() || j.is_number_unsigned()) {
        long long x = j.is_number_unsigned() ? static_cast<long long>(j.get<unsigned long long>()) : j.get<long long>();
        if (x < lo || x > hi) { ctx.error("whole number " + std::to_string(x) + " is out of range"); return; }
        v = static_cast<I>(x);
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
        double d = j.get<double>();
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) { ctx.error("number is out of range"); return; }
        v = static_cast<I>(d);
    } else {
        ctx.error("expected a whole number, got " + kindName(j));
    }
}

void read(const Json& j, int& v, LoadContext& ctx) { readInteger(j, v, ctx, INT32_MIN, INT32_MAX); }
void read(const Json& j, unsigned& v, LoadContext& ctx) { readInteger(j, v, ctx, 0, UINT32_MAX); }
void read(const Json& j, long long& v, LoadContext& ctx) { readInteger(j, v, ctx, INT64_MIN, INT64_MAX); }

void read(const Json& j, double& v, LoadContext& ctx) {
    if (j.is_number()) v = j.get<double>();
    else ctx.error("expected a number, got " + kindName(j));
}

// A number beyond the range of a float would become infinity: an error, the value unchanged.
static bool fitsFloat(double d) { return std::isfinite(static_cast<float>(d)); }

void read(const Json& j, float& v, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.error("expected a number, got " + kindName(j));
        return;
    }
    const double d = j.get<double>();
    if (!fitsFloat(d)) {
        ctx.error("the number " + j.dump() + " is beyond the range of a number here");
        return;
    }
    v = static_cast<float>(d);
}

void read(const Json& j, std::string& v, LoadContext& ctx) {
    if (j.is_string()) v = j.get<std::string>();
    else ctx.error("expected text, got " + kindName(j));
}

// Reads between minN and maxN numbers into out. Elements beyond the array's length are not
// touched, so the caller's initial values serve as defaults for them.
static bool readFloats(const Json& j, float* out, std::size_t minN, std::size_t maxN, LoadContext& ctx,
                       const char* what) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) {
        ctx.error(std::string("expected ") + what + ", got " + kindName(j));
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.error(std::string("expected ") + what + ", element " + std::to_string(i) + " is " + kindName(j[i]));
            return false;
        }
        if (!fitsFloat(j[i].get<double>())) {
            ctx.error(std::string("expected ") + what + ", element " + std::to_string(i) + " (" + j[i].dump() +
                      ") is beyond the range of a number here");
            return false;
        }
    }
    // Copying waits until each element has passed, so a bad last element does not leave out half
    // overwritten.
    for (std::size_t i = 0; i < j.size(); ++i) out[i] = static_cast<float>(j[i].get<double>());
    return true;
}

void read(const Json& j, Vec2& v, LoadContext& ctx) {
    float f[2] = {v.x, v.y};
    if (readFloats(j, f, 2, 2, ctx, "[x, y]")) v = {f[0], f[1]};
}
void read(const Json& j, Vec3& v, LoadContext& ctx) {
    float f[3] = {v.x, v.y, v.z};
    // Two elements are enough: [1, 2] sets x and y and keeps the current z.
    if (readFloats(j, f, 2, 3, ctx, "[x, y, z]")) v = {f[0], f[1], f[2]};
}
void read(const Json& j, Vec4& v, LoadContext& ctx) {
    float f[4] = {v.x, v.y, v.z, v.w};
    if (readFloats(j, f, 4, 4, ctx, "[x, y, z, w]")) v = {f[0], f[1], f[2], f[3]};
}
void read(const Json& j, Quat& v, LoadContext& ctx) {
    Vec3 e = v.eulerAngles();
    float f[3] = {e.x, e.y, e.z};
    // The quaternion is rebuilt only on success; a rejected value does not send the old rotation
    // through Euler angles and back.
    if (readFloats(j, f, 3, 3, ctx, "Euler angles [x, y, z] in degrees")) v = Quat::euler(f[0], f[1], f[2]);
}
void read(const Json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
        if (!Color::fromHex(j.get<std::string>().c_str(), v)) ctx.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + kindName(j));
        return;
    }
    // Alpha starts at 1 instead of the current v.a, so [1, 0, 0] gives opaque red whatever the
    // colour was before.
    float f[4] = {v.r, v.g, v.b, 1.0f};
    if (readFloats(j, f, 3, 4, ctx, "a colour [r, g, b, a]")) v = {f[0], f[1], f[2], f[3]};
}
void read(const Json& j, Rect& v, LoadContext& ctx) {
    float f[4] = {v.x, v.y, v.width, v.height};
    if (readFloats(j, f, 4, 4, ctx, "[x, y, width, height]")) v = {f[0], f[1], f[2], f[3]};
}

// Floats are written in their shortest form so that dumps read 0.1, not 0.10000000149.
static double shortest(float v) {
    // Elements of vectors, colours and rectangles come through here, so a non-finite one is
    // written as 0 and the array still holds only numbers. A lone float is tested by its write
    // function and becomes null instead.
    if (!std::isfinite(v)) return 0.0;
    char buf[32];
    // For 0.1f this yields the text "0.1", which strtod turns into the double nearest 0.1;
    // widening the float directly would carry its rounding error along. to_chars adds no
    // terminator, so one is stored before strtod reads the buffer.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    *r.ptr = 0;
    return std::strtod(buf, nullptr);
}

void write(Json& j, bool v) { j = v; }
void write(Json& j, int v) { j = v; }
void write(Json& j, unsigned v) { j = v; }
void write(Json& j, long long v) { j = v; }
void write(Json& j, float v) {
    if (std::isfinite(v)) j = shortest(v);
    else j = nullptr;
}
void write(Json& j, double v) {
    if (std::isfinite(v)) j = v;
    else j = nullptr;
}
void write(Json& j, const std::string& v) { j = v; }
void write(Json& j, Vec2 v) { j = Json::array({shortest(v.x), shortest(v.y)}); }
void write(Json& j, Vec3 v) { j = Json::array({shortest(v.x), shortest(v.y), shortest(v.z)}); }
void write(Json& j, Vec4 v) { j = Json::array({shortest(v.x), shortest(v.y), shortest(v.z), shortest(v.w)}); }
void write(Json& j, Quat v) {
    Vec3 e = v.eulerAngles();
    // Round away float noise so that 180 reads 180, not 179.99998.
    auto r = [](float a) { float q = std::round(a * 1000.0f) / 1000.0f; return shortest(q >= 360.0f ? q - 360.0f : q); };
    // An angle that rounds up to a full turn is written as 0: 359.9999 becomes 360 at three
    // decimals, then 0.
    j = Json::array({r(e.x), r(e.y), r(e.z)});
}
void write(Json& j, Color v) { j = Json::array({shortest(v.r), shortest(v.g), shortest(v.b), shortest(v.a)}); }
void write(Json& j, Rect v) { j = Json::array({shortest(v.x), shortest(v.y), shortest(v.width), shortest(v.height)}); }

// Accepts a name from the table, giving its position, or a number. Without a table, text is
// refused and a number is not checked against count.
void readEnum(const Json& j, int& v, const char* const* names, std::size_t count, LoadContext& ctx) {
    if (j.is_string() && names) {
        std::string s = j.get<std::string>();
        for (std::size_t i = 0; i < count; ++i)
            if (s == names[i]) { v = static_cast<int>(i); return; }
        std::string all;
        for (std::size_t i = 0; i < count; ++i) all += (i ? ", " : "") + std::string(names[i]);
        ctx.error("unknown value \"" + s + "\" (expected one of " + all + ")");
        return;
    }
    // Starts from the current value, so that a failed read leaves v as it was.
    int x = v;
    read(j, x, ctx);
    if (names && (x < 0 || static_cast<std::size_t>(x) >= count)) {
        ctx.error("value " + std::to_string(x) + " is out of range");
        return;
    }
    v = x;
}

// A value that has no name in the table is written as its number instead of being lost.
void writeEnum(Json& j, int v, const char* const* names, std::size_t count) {
    if (names && v >= 0 && static_cast<std::size_t>(v) < count) j = names[v];
    else j = v;
}

// Null and template references call resolved before returning, while object paths call it later
// from the deferred list. If the value has the wrong form, an error is recorded and resolved is
// not called at all.
void readObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> resolved) {
    if (j.is_null()) { resolved(nullptr); return; }
    std::string path;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("asset")) {
        if (!j["asset"].is_string()) { ctx.error("\"asset\" must be a path"); return; }
        if (!ctx.loadTemplate) { ctx.error("templates cannot be read here"); return; }
        GameObject* t = ctx.loadTemplate(j["asset"].get<std::string>(), ctx);
        // A missing template is reported, and resolved still runs, with null.
        if (!t) ctx.error("missing template asset \"" + j["asset"].get<std::string>() + "\"");
        resolved(t);
        return;
    } else if (j.is_object() && j.contains("object") && j["object"].is_string()) {
        path = j["object"].get<std::string>();
    } else {
        ctx.error("expected an object path, {\"object\": path} or {\"asset\": path}, got " + kindName(j));
        return;
    }
    // The location is taken as text now, because the context may describe another object or field
    // by the time the deferred call runs.
    std::string where = ctx.where();
    // The queued call keeps this pointer, so the deferred list must run while the context is alive
    // and at the same address.
    LoadContext* c = &ctx;
    ctx.deferred.push_back([c, path, where, resolved = std::move(resolved)] {
        GameObject* o = c->findObject(path);
        // Goes to the error list directly, since ctx.error would put a second, later location in
        // front of the saved one.
        if (!o) c->errors.push_back(where + "no object \"" + path + "\" in this file");
        resolved(o);
    });
}

// Any form without a whole-number "index", such as a plain path, means index 0.
int componentIndex(const Json& j) {
    if (j.is_object() && j.contains("index") && j["index"].is_number_integer()) return j["index"].get<int>();
    return 0;
}

void writeObjectRef(Json& j, const GameObject* obj) {
    // A destroyed object is written like no object, so no path to it is stored.
    if (!obj || obj->isDestroyed()) { j = nullptr; return; }
    j = obj->path();
}

// Takes "a.png" or {"asset": "a.png"}. On failure, path is unchanged and the error is already
// recorded, so the caller only has to stop.
bool readAssetPath(const Json& j, std::string& path, LoadContext& ctx) {
    if (j.is_string()) { path = j.get<std::string>(); return true; }
    if (j.is_object() && j.contains("asset") && j["asset"].is_string()) { path = j["asset"].get<std::string>(); return true; }
    ctx.error("expected an asset path, got " + kindName(j));
    return false;
}

}  // namespace data

namespace detail {

bool parseArg(const std::string& text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12px" stops at the p and fails, although out already holds
    // 12. Callers must therefore go by the return value.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
bool parseArg(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The test for empty text is needed because strtof then stops at the start, which is also the
    // end, and would look like a complete read.
    return !text.empty() && end == text.c_str() + text.size();
}
bool parseArg(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}
bool parseArg(const std::string& text, bool& out) {
    if (text == "true" || text == "1") { out = true; return true; }
    if (text == "false" || text == "0") { out = false; return true; }
    return false;
}
bool parseArg(const std::string& text, std::string& out) {
    out = text;
    return true;
}
std::string resultText(int v) { return std::to_string(v); }
// Goes through the JSON writer to get the same short form as in saved data: 0.1f gives 0.1, and a
// non-finite result gives null.
std::string resultText(float v) { Json j; data::write(j, v); return j.dump(); }
std::string resultText(double v) { Json j; data::write(j, v); return j.dump(); }
std::string resultText(bool v) { return v ? "true" : "false"; }
// Text results come back as a JSON string, with quotes and escapes, whereas parseArg takes text
// arguments as they are.
std::string resultText(const std::string& v) { return Json(v).dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace detail

}  // namespace rt
