// The resource that holds the Simplified-Chinese catalog, shared by hj212crc.rc and the code
// that loads it.
#ifndef HJ212_CLI_WINDOWS_CATALOG_RESOURCE_H_
#define HJ212_CLI_WINDOWS_CATALOG_RESOURCE_H_

#define IDR_CATALOG_ZH_CN 101

#endif  // HJ212_CLI_WINDOWS_CATALOG_RESOURCE_H_
