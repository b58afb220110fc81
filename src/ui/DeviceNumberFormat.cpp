/*
 * Answers from a process-wide override when one is set, else asks the C library afresh on each
 * call.
 */
#include "ui/DeviceNumberFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <utility>

namespace {

std::optional<std::string> separatorOverride;

}  // namespace

std::string DeviceNumberFormat::DecimalSeparator() {
    if (separatorOverride) return *separatorOverride;
    // The format the user's environment names, read without changing the process's own
    // locale.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    // Copied before freelocale, since radix points into the locale's own data; an empty radix also
    // gives a point.
    std::string separator = radix && *radix ? radix : ".";
    freelocale(user);
    return separator;
}

void DeviceNumberFormat::SetDecimalSeparatorOverride(std::optional<std::string> separator) {
    separatorOverride = std::move(separator);
}
