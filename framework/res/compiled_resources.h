// The program's compiled resources (a resource compiler's .res file), embedded in the
// executable. The build generates the definition (hj212_add_compiled_resources in
// CMakeLists.txt); the Qt program, its tests and the resource reader's tests link one.
#ifndef HJ212_FRAMEWORK_RES_COMPILED_RESOURCES_H_
#define HJ212_FRAMEWORK_RES_COMPILED_RESOURCES_H_

#include "byte_reader.h"
#include "res_file.h"

namespace afx_res {

ByteRange CompiledResources();

// The compiled resources, indexed on first use (empty if they are malformed).
inline const ResFile& ProgramResources() {
  static const ResFile resources = [] {
    ResFile file;
    file.Load(CompiledResources());
    return file;
  }();
  return resources;
}

}  // namespace afx_res

#endif  // HJ212_FRAMEWORK_RES_COMPILED_RESOURCES_H_
