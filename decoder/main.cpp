// quillmark-decoder: reads the QR codes of one photo, scan or PDF for the app, confined
// (decoder_main.h). The app starts one for each file.
#include "decoder/decoder_main.h"

int main(int argc, char** argv) {
    runDecoder(argc - 1, argv + 1);
}
