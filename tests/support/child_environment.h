#pragma once
// The environment of a program that a test starts, as NAME=value settings.
#include <cstdlib>
#include <string>
#include <vector>

namespace zubo::test {

// The environment with each of the settings in place of one of the same name, or added.
inline std::vector<std::string> Overridden(std::vector<std::string> environment, const std::vector<std::string>& settings) {
    for (const std::string& setting : settings) {
        const std::string name = setting.substr(0, setting.find('=') + 1);
        std::erase_if(environment, [&](const std::string& variable) { return variable.starts_with(name); });
        environment.push_back(setting);
    }
    return environment;
}

// The environment with the test's own sanitizer settings, so that a sanitized program's reports fail
// the test; a setting the environment already has for a sanitizer comes after the test's and wins.
inline std::vector<std::string> WithSanitizerSettings(std::vector<std::string> environment) {
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        const std::string prefix = std::string(name) + "=";
        std::string setting = prefix + value;
        for (const std::string& variable : environment) {
            if (!variable.starts_with(prefix)) continue;
            const std::string own = variable.substr(prefix.size());
            // Already given the test's settings once.
            setting = own.starts_with(value) ? variable : setting + ":" + own;
        }
        environment = Overridden(std::move(environment), {setting});
    }
    return environment;
}

}  // namespace zubo::test
