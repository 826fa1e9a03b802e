// Base of every shared asset (sprites, sound clips, animator data...): it remembers its path.
#pragma once
#include <string>

namespace rt {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }
    void setPath(std::string p) { path_ = std::move(p); }

private:
    std::string path_;
};

}  // namespace rt
