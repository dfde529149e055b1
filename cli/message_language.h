// Which language the user asks for, by the variables gettext reads and in its order, for a
// platform whose texts do not come through gettext (Windows): the locale is the first of LC_ALL,
// LC_MESSAGES and LANG that is set, or the system's when none is; "C" or "POSIX" there means
// English whatever LANGUAGE says; otherwise LANGUAGE, a list of languages with ':' between
// them, decides if it is set, by its first entry that has a catalog or is "C". Only Simplified
// Chinese has a catalog, under zh_CN, which gettext finds for "zh_CN", "zh_CN.UTF-8" and
// "zh_CN@modifier" alike.
#ifndef HJ212_CLI_MESSAGE_LANGUAGE_H_
#define HJ212_CLI_MESSAGE_LANGUAGE_H_

// `variable` gives an environment variable's value, or null when it is not set. `system_wants`
// is the system's own choice, for when none of those variables is set: Windows's UI language.
bool WantsSimplifiedChinese(const char* (*variable)(const char* name), bool system_wants);

#endif  // HJ212_CLI_MESSAGE_LANGUAGE_H_
