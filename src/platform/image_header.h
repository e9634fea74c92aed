// Picture sizes read from the file's header alone; both back ends use it.
#pragma once

namespace plat {

// The picture size from its PNG or JPEG header. Unknown: neither format, decode it to learn.
enum class HeaderResult { Ok, Bad, Unknown };
HeaderResult ReadImageSize(const char* path, int* width, int* height);

}  // namespace plat
