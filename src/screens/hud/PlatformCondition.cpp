/*
 * Decides once, at creation, whether its object belongs in the running build. Awake asks
 * ShowInThisBuild, which pairs each switch with the platform flags it stands for, and sets the
 * object active or hidden by the answer.
 */
#include "screens/hud/PlatformCondition.h"

#include "frame/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void PlatformCondition::Describe(TypeBuilder<PlatformCondition>& type) {
    type.Field("showIfGoogle", &PlatformCondition::showIfGoogle)
        .Field("showIfGoogle_4_PC", &PlatformCondition::showIfGoogle_4_PC)
        .Field("showIfGoogle_ChromeOS", &PlatformCondition::showIfGoogle_ChromeOS)
        .Field("showIfAmazonUnderground", &PlatformCondition::showIfAmazonUnderground)
        .Field("showIfAmazonAppstore", &PlatformCondition::showIfAmazonAppstore)
        .Field("showIfAndroidOtherNoCommerce", &PlatformCondition::showIfAndroidOtherNoCommerce)
        .Field("showIfAndroidOtherWithCommerce", &PlatformCondition::showIfAndroidOtherWithCommerce)
        .Field("showIfWindowsPhone", &PlatformCondition::showIfWindowsPhone)
        .Field("showIfWindowsStore", &PlatformCondition::showIfWindowsStore)
        .Field("showIfWindowsSteam", &PlatformCondition::showIfWindowsSteam)
        .Field("showIfWindowsOther", &PlatformCondition::showIfWindowsOther)
        .Field("showIfIOS", &PlatformCondition::showIfIOS)
        .Field("showIfMacOsAppStore", &PlatformCondition::showIfMacOsAppStore)
        .Field("showIfMacOsSteam", &PlatformCondition::showIfMacOsSteam)
        .Field("showIfLinuxSteam", &PlatformCondition::showIfLinuxSteam)
        .Field("destroyIfNotShow", &PlatformCondition::destroyIfNotShow);
}
REGISTER_COMPONENT(PlatformCondition, Component)

bool PlatformCondition::ShowInThisBuild() const {
    const bool pc = Platform::google_4_PC();
    const bool chromeOS = Platform::google_ChromeOS();
    // One matching pair is enough. The Google switch covers neither PC nor ChromeOS, which have
    // their own: on ChromeOS, showIfGoogle on with showIfGoogle_ChromeOS off does not show the
    // object. The desktop switches split by the Steam flag in the same way, so a Windows
    // standalone build answers to showIfWindowsSteam or showIfWindowsOther, not to both. A build
    // that no pair names is hidden even with every switch on, as with Linux without Steam.
    return (showIfGoogle && Platform::google && !pc && !chromeOS) || (showIfGoogle_4_PC && pc) ||
           (showIfGoogle_ChromeOS && chromeOS) || (showIfAmazonUnderground && Platform::amazonUnderground) ||
           (showIfAmazonAppstore && Platform::amazonAppstore) ||
           (showIfAndroidOtherNoCommerce && (Platform::androidVexmart || Platform::androidOrvin)) ||
           (showIfAndroidOtherWithCommerce && Platform::androidXiaomi) || (showIfWindowsPhone && Platform::winPhone) ||
           (showIfWindowsStore && Platform::winStore) ||
           (showIfWindowsSteam && Platform::winStandalone && Platform::steam) ||
           (showIfWindowsOther && Platform::winStandalone && !Platform::steam) || (showIfIOS && Platform::iOS) ||
           (showIfMacOsAppStore && Platform::macOsStandalone && !Platform::steam) ||
           (showIfMacOsSteam && Platform::macOsStandalone && Platform::steam) ||
           (showIfLinuxSteam && Platform::linuxStandalone && Platform::steam);
}

void PlatformCondition::Awake() {
    const bool show = ShowInThisBuild();
    gameObject()->SetActive(show);
    // Hidden first, so the object is out of sight whenever the destruction takes effect. Without
    // destroyIfNotShow it stays in the scene, inactive.
    if (!show && destroyIfNotShow) Object::Destroy(gameObject());
}
