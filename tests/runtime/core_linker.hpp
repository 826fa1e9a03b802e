// Test fixture of the core tests: a component with one field of each kind that copying and
// loading must carry, references inside plain records and lists included.
#pragma once
#include <string>
#include <vector>

#include "runtime/reflect/component_class.hpp"

namespace coretest {

struct CoreSpot {
    float weight = 0;
    rt::Ref<rt::GameObject> anchor;
    static void describe(rt::Fields<CoreSpot>& f) { f.field("weight", &CoreSpot::weight).field("anchor", &CoreSpot::anchor); }
};

class CoreLinker : public rt::Component {
public:
    int hp = 1;
    float speed = 1;
    std::string label;
    rt::Vec3 offset;
    std::vector<int> list;
    rt::Ref<rt::GameObject> target;
    rt::Ref<CoreLinker> peer;
    std::vector<rt::Ref<rt::GameObject>> targets;
    std::vector<rt::Ref<CoreLinker>> peers;
    CoreSpot spot;
    std::vector<CoreSpot> spots;
    rt::Ref<rt::GameObject> other;
    int unlisted = 0;  // not in the field list: copies keep the default

    static void describe(rt::ComponentClass<CoreLinker>& c) {
        c.field("hp", &CoreLinker::hp)
            .field("speed", &CoreLinker::speed)
            .field("label", &CoreLinker::label)
            .field("offset", &CoreLinker::offset)
            .field("list", &CoreLinker::list)
            .field("target", &CoreLinker::target)
            .field("peer", &CoreLinker::peer)
            .field("targets", &CoreLinker::targets)
            .field("peers", &CoreLinker::peers)
            .field("spot", &CoreLinker::spot)
            .field("spots", &CoreLinker::spots)
            .field("other", &CoreLinker::other);
    }
};

}  // namespace coretest
