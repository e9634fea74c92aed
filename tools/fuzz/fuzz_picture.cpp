// A picture (PNG or JPEG by its first bytes) loaded, measured, cut and drawn, and loaded
// again as start-up loads it.
#include "fuzz_common.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  const bool png = size >= 4 && data[0] == 0x89 && data[1] == 'P';
  const char* path = png ? "fuzz.png" : "fuzz.jpg";
  FuzzWriteFile(path, data, size);
  const int image = LoadImage(path);
  int w = 0, h = 0;
  if (image != -1 && GetImageSize(image, &w, &h) == 0) {
    DrawImage(0, 0, image, true);
    DrawImageRotated(320, 240, 1.5, 0.7, image, true);
    DeleteImage(image);
  }
  int cells[4];
  if (LoadImageGrid(path, 4, 2, 2, 8, 8, cells) == 0) {
    for (int c : cells) DeleteImage(c);
  }
  // Start-up's way: decoded on a worker thread, attached when the batch ends.
  BeginImageBatch();
  const int batched = LoadImage(path);
  EndImageBatch();
  if (batched != -1) {
    DrawImage(0, 0, batched, true);
    DeleteImage(batched);
  }
  return 0;
}
