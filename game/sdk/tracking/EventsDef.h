/*
 * Gives the analytics code one place for its event names, as constants that need no instance. The
 * values are views of string literals, so they stay valid for the whole run and can be passed on
 * without copying. The strings and not the identifiers reach the backend: renaming a constant
 * touches the code alone, while changing its text gives the reports a new event name.
 */
#pragma once

#include <string_view>

namespace Kavora::SDK {

// The names of the analytics events, as they go on the wire. LEVEL_ATTEMPTS and COMPLETED_LEVEL
// are prefixes: the sender appends "_" and the level's one-based position. Some names are kept
// for the backend's reports although nothing in this game sends them (marked "unused").
struct EventsDef {
    static constexpr std::string_view IMPRESSION_INTERSTITIAL = "impression_interstitial";
    static constexpr std::string_view IMPRESSION_BANNER = "impression_banner";
    static constexpr std::string_view IMPRESSION_REWARDED = "impression_rewarded_video";
    static constexpr std::string_view CLICKED_BANNER = "clicked_banner";
    static constexpr std::string_view CLICKED_INTERSTITAL = "clicked_interstitial";
    static constexpr std::string_view LOADED_INTERSTITAL = "loaded_interstitial";
    static constexpr std::string_view LOADED_REWARDED_VIDEO = "loaded_rewarded_video";
    static constexpr std::string_view LOADED_BANNER = "loaded_banner";
    static constexpr std::string_view CLOSED_INTERSTITIAL = "closed_interstitial";
    static constexpr std::string_view CLOSED_REWARDED_VIDEO = "closed_rewarded_video";
    static constexpr std::string_view CLICKED_REWARDED_VIDEO = "clicked_rewarded_video";
    static constexpr std::string_view REFRESHING_BANNER = "refreshing_banner";  // unused
    // This text and the next put "video_" first, unlike the rewarded names above, so they cannot
    // be worked out from the identifiers.
    static constexpr std::string_view REWARD_RECEIVED = "video_reward_received";
    static constexpr std::string_view REWARDED_AVAILABILITY = "video_reward_availability";
    static constexpr std::string_view OPEN = "open";
    static constexpr std::string_view LOADING_START = "loading_start";
    static constexpr std::string_view LOADING_END = "loading_end";
    // Not a full name by itself: with "_" and the position added, the first level is sent as
    // "level_attempts_1" and the tenth as "level_attempts_10". Changing this text changes the name
    // for every level.
    static constexpr std::string_view LEVEL_ATTEMPTS = "level_attempts";
    // Completed in the same way, for example "completed_level_3" for the level at index 2.
    static constexpr std::string_view COMPLETED_LEVEL = "completed_level";
    static constexpr std::string_view IAP_INITIALIZATION_SUCCESS = "iap_initialization_success";  // unused
    static constexpr std::string_view IAP_INITIALIZATION_FAILED = "iap_initialization_failed";    // unused
    static constexpr std::string_view IAP_RESTORE_PURCHASE = "iap_restore_purchase";              // unused
    static constexpr std::string_view IAP_BUY_PACK = "iap_buy_pack";                              // unused
    static constexpr std::string_view KV_IAP_SUCCESS_PAYMENT = "kv_iap_success_payment";          // unused
    static constexpr std::string_view IAP_SUCCESS_PAYMENT = "iap_success_payment";                // unused
    static constexpr std::string_view IAP_FAILED_PAYMENT = "iap_failed_payment";                  // unused
    static constexpr std::string_view SOCIAL_INVITE_FRIENDS = "invite_friends";                   // unused
    // Identifier and text differ here: the text begins with "fb", so a search by the wire name has
    // to go by the value.
    static constexpr std::string_view SOCIAL_LOGIN = "fb_login";                                  // unused
    static constexpr std::string_view SOCIAL_LOGOUT = "fb_logout";                                // unused
    static constexpr std::string_view CLICKED_CROSS_PROMO = "clicked_cross_promo";
    static constexpr std::string_view IMPRESSION_CROSS_PROMO = "impression_cross_promo";
    static constexpr std::string_view PRESS_UPDATEGAME_BUTTON = "press_update_button";  // unused
    // Another text that does not follow its identifier; look for "android_rating" when coming from
    // a report.
    static constexpr std::string_view PRESS_RATING = "android_rating";                  // unused
    static constexpr std::string_view CLICKED_VIP_BUTTON = "clicked_vip_button";        // unused
    static constexpr std::string_view REWARDED_VIDEO_PLACE = "rewarded_video_place";    // unused
};

}  // namespace Kavora::SDK
