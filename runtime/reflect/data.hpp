// Reading and writing field values in the data tree without including the full JSON header:
// every function here is implemented in one file that parses.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/math/color.hpp"
#include "runtime/math/quat.hpp"
#include "runtime/math/rect.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/json_fwd.hpp"
#include "runtime/reflect/load_context.hpp"

namespace rt {
class GameObject;
struct FieldList;
}

namespace rt::data {

bool isNull(const Json& j);
bool isArray(const Json& j);
bool isString(const Json& j);
bool isNumber(const Json& j);
std::size_t size(const Json& j);
const Json& at(const Json& j, std::size_t i);
std::string kindName(const Json& j);  // "number", "text", "list", ... for messages
std::string text(const Json& j);       // the value written back as compact JSON

// Reads a record into the fields of `object` (described by `list`): each key sets the field of
// that name; an unknown key or a record that is not an object is an error naming `what`.
void loadFields(const FieldList& list, void* object, const Json& j, LoadContext& ctx, const char* what);

void setNull(Json& j);
void makeArray(Json& j);
Json& append(Json& array);

// Each reader leaves the value unchanged and records an error when the data has the wrong kind.
void read(const Json& j, bool& v, LoadContext& ctx);
void read(const Json& j, int& v, LoadContext& ctx);
void read(const Json& j, unsigned& v, LoadContext& ctx);
void read(const Json& j, long long& v, LoadContext& ctx);
void read(const Json& j, float& v, LoadContext& ctx);
void read(const Json& j, double& v, LoadContext& ctx);
void read(const Json& j, std::string& v, LoadContext& ctx);
void read(const Json& j, Vec2& v, LoadContext& ctx);
void read(const Json& j, Vec3& v, LoadContext& ctx);
void read(const Json& j, Vec4& v, LoadContext& ctx);
void read(const Json& j, Quat& v, LoadContext& ctx);  // Euler degrees [x, y, z]
void read(const Json& j, Color& v, LoadContext& ctx);  // [r, g, b(, a)] or "#rrggbb(aa)"
void read(const Json& j, Rect& v, LoadContext& ctx);   // [x, y, width, height]

void write(Json& j, bool v);
void write(Json& j, int v);
void write(Json& j, unsigned v);
void write(Json& j, long long v);
void write(Json& j, float v);
void write(Json& j, double v);
void write(Json& j, const std::string& v);
void write(Json& j, Vec2 v);
void write(Json& j, Vec3 v);
void write(Json& j, Vec4 v);
void write(Json& j, Quat v);
void write(Json& j, Color v);
void write(Json& j, Rect v);

// Enumerations: an integer, or a name when the enumeration lists its names.
void readEnum(const Json& j, int& v, const char* const* names, std::size_t count, LoadContext& ctx);
void writeEnum(Json& j, int v, const char* const* names, std::size_t count);

// An object reference: a path inside the same file (resolved once the whole file exists), a
// template asset {"asset": "path"}, or null. `resolved` receives the object (or nullptr).
void readObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> resolved);
// A component reference may also pick the n-th component of its type: {"object": p, "index": n}.
int componentIndex(const Json& j);
void writeObjectRef(Json& j, const GameObject* obj);

// An asset reference: its path under the assets folder.
bool readAssetPath(const Json& j, std::string& path, LoadContext& ctx);

}  // namespace rt::data
