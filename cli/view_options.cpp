#include "view_options.h"

hj212::report::ViewOptions PacketViewOptions(const Options& options) {
  hj212::report::ViewOptions view;
  view.encoding = PacketTextEncoding(options.encoding) == TextEncoding::kCp936
                      ? hj212::report::Encoding::kGbk
                      : hj212::report::Encoding::kUtf8;
  view.show_password = options.show_password;
  return view;
}
