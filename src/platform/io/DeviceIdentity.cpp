/*
 * Returns the MD5 digest, in hexadecimal, of a fixed prefix and the trimmed first line of a
 * machine id file.
 */
#include "platform/io/DeviceIdentity.h"

#include <fstream>

#include "platform/log/Log.h"
#include "platform/io/Crypto.h"
#include "platform/text/StringUtil.h"

namespace {

constexpr const char* machineIdFiles[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
// Changing this prefix changes the identifier of every device.
constexpr const char* applicationKey = "galeborn-device:";

}  // namespace

std::string DeviceIdentity::UniqueIdentifier() {
    for (const char* path : machineIdFiles) {
        std::ifstream in(path);
        std::string id;
        // A missing or blank file is passed over for the next path.
        if (in && std::getline(in, id) && !StringUtil::Trim(id).empty())
            return Crypto::Md5Hex(applicationKey + StringUtil::Trim(id));
    }
    Log::Error("DeviceIdentity: the machine id cannot be read");
    return {};
}
