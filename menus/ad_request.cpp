/*
 * Logs the request first, then calls ShowNormalAd by name on each AdsManager component found.
 */
#include "menus/ad_request.hpp"

#include "runtime/log/log.hpp"

void requestInterstitial(rt::Engine& engine, const std::string& from) {
    engine.log().info(from + ": interstitial advertisement requested");
    for (rt::Component* ads : engine.findComponents("AdsManager")) ads->call("ShowNormalAd", {}, from);
}
