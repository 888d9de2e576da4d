/*
 * Writes and reads RGBA images through libpng, turning failures into an IOException that names the
 * file. The FILE closes itself when the exception unwinds, but the libpng structs are raw
 * pointers, so each failure path destroys them before calling Fail.
 */
#include "engine/render/png_file.hpp"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/lang/errors.hpp"

namespace engine::render {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& why) {
    throw sys::IOException("PNG file '" + path.string() + "': " + why);
}

}  // namespace

void WritePng(const std::filesystem::path& path, const RgbaImage& image) {
    // The buffer must hold exactly four bytes a pixel, 24 for a 2 x 3 image. Checking before fopen
    // keeps a bad image from truncating an existing file.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        Fail(path, "the image has no pixels");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) Fail(path, "could not be opened for writing");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers both failures, since it is also null when png could not be created.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        Fail(path, "libpng could not start");
    }
    // With no error handler given, libpng reports errors by jumping back to this point, so it must
    // be set before the first call that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Fail(path, "could not be written");
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the disk only now, and the closer ignores the result of
    // fclose.
    if (std::fflush(file.get()) != 0) Fail(path, "could not be written");
}

RgbaImage ReadPng(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) Fail(path, "could not be opened");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        Fail(path, "libpng could not start");
    }
    RgbaImage image;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        Fail(path, "is not a PNG file libpng can read");
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    const png_byte type = png_get_color_type(png, info);
    // Palette, grey and 16-bit files are refused here, which leaves three or four bytes a pixel to
    // handle.
    if (png_get_bit_depth(png, info) != 8 || (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA)) {
        png_destroy_read_struct(&png, &info, nullptr);
        Fail(path, "is not 8-bit RGB or RGBA");
    }
    // RGB rows gain an opaque alpha byte after each pixel, so both kinds fill four bytes a pixel.
    if (type == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Applies the filler to libpng's row layout; it must follow the transformation and precede the
    // first row.
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    for (int y = 0; y < image.height; ++y) png_read_row(png, const_cast<png_bytep>(image.At(0, y)), nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

}  // namespace engine::render
