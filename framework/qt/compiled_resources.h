// The program's compiled resources (a resource compiler's .res file), embedded in the
// executable. The build generates the definition (hj212_add_compiled_resources in
// CMakeLists.txt); every program and test that shows dialogs links one.
#ifndef HJ212_FRAMEWORK_QT_COMPILED_RESOURCES_H_
#define HJ212_FRAMEWORK_QT_COMPILED_RESOURCES_H_

#include "byte_reader.h"

namespace afx_qt {

ByteRange CompiledResources();

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_COMPILED_RESOURCES_H_
