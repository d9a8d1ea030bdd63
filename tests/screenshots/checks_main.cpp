// The screenshot checks' entry: SDL_image reads the PNGs the checks look at.
#include <SDL_image.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (IMG_Init(IMG_INIT_PNG) == 0) return 1;
  const int failed = RUN_ALL_TESTS();
  IMG_Quit();
  return failed;
}
