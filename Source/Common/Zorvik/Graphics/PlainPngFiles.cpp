#include "Zorvik/Graphics/PlainPngFiles.h"

#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/PngPixels.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace Zorvik::Graphics {

namespace {

constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr std::uint32_t kLargestSide = 32767;
constexpr std::uint32_t kLargestChunk = 0x7FFFFFFF;
// The compressed stream goes to zlib in pieces of this size and comes back in blocks of whole
// rows of about this size: given one row at a time, as libpng does, zlib hardly ever runs its
// fast loop and copies its window after every row.
constexpr std::size_t kInputPiece = 64 * 1024;
constexpr std::size_t kOutputBlock = 256 * 1024;

std::uint32_t ReadBigEndian(const std::uint8_t* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           bytes[3];
}

bool ReadBytes(std::FILE* file, void* data, std::size_t size)
{
    return std::fread(data, 1, size, file) == size;
}

// A chunk's length and type, and the checksum of its type, which its data continue.
struct CChunk {
    std::uint32_t length = 0;
    std::uint8_t type[4] = {};
    uLong crc = 0;

    bool Is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
    // Needed to show the picture: an upper-case first letter.
    bool IsCritical() const { return (type[0] & 0x20) == 0; }
};

bool IsLetter(std::uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// libpng refuses a type that is not four letters, and a length above 2^31 - 1.
bool ReadChunkHeader(std::FILE* file, CChunk& chunk)
{
    std::uint8_t header[8];
    if (!ReadBytes(file, header, sizeof header))
        return false;
    chunk.length = ReadBigEndian(header);
    std::memcpy(chunk.type, header + 4, 4);
    chunk.crc = crc32(0, chunk.type, 4);
    return chunk.length <= kLargestChunk && std::all_of(chunk.type, chunk.type + 4, IsLetter);
}

bool CheckChunkCrc(std::FILE* file, uLong crc)
{
    std::uint8_t stored[4];
    return ReadBytes(file, stored, sizeof stored) && ReadBigEndian(stored) == crc;
}

// An ancillary chunk changes nothing of the pixels libpng gives without being asked.
bool SkipChunk(std::FILE* file, const CChunk& chunk)
{
    return std::fseek(file, static_cast<long>(chunk.length) + 4, SEEK_CUR) == 0;
}

std::uint8_t PaethPredictor(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// The row's bytes from their filter, against the row above (zeros above the first); false for
// a filter type that does not exist.
bool UnfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t size,
                 std::size_t pixelBytes)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = pixelBytes; i < size; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + row[i - pixelBytes]);
        return true;
    case 2:
        for (std::size_t i = 0; i < size; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < size; ++i) {
            const unsigned left = i >= pixelBytes ? row[i - pixelBytes] : 0;
            row[i] = static_cast<std::uint8_t>(row[i] + ((left + above[i]) >> 1));
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < size; ++i) {
            const bool first = i < pixelBytes;
            row[i] = static_cast<std::uint8_t>(
                row[i] + PaethPredictor(first ? 0 : row[i - pixelBytes], above[i], first ? 0 : above[i - pixelBytes]));
        }
        return true;
    default:
        return false;
    }
}

std::uint8_t* NewBytes(std::size_t size)
{
    return new (std::nothrow) std::uint8_t[size];
}

// One read: the picture's shape, the bitmap being filled, and the inflation into blocks of rows.
// Rows are finished (unfiltered, then premultiplied into the bitmap) as soon as a block holds
// them; the last row of a block is kept as the row above the next block's first.
class CPlainPngRead {
public:
    explicit CPlainPngRead(std::FILE* file) : m_file(file) {}
    ~CPlainPngRead()
    {
        if (m_streamOpen)
            inflateEnd(&m_stream);
        if (m_bitmap != nullptr)
            Platform::DeleteObject(m_bitmap);
    }
    CPlainPngRead(const CPlainPngRead&) = delete;
    CPlainPngRead& operator=(const CPlainPngRead&) = delete;

    bool ReadHeader();
    // Leaves the first IDAT's header in chunk.
    bool FindImageData(CChunk& chunk);
    // Leaves the header of the chunk after the last IDAT in chunk.
    bool ReadImageData(CChunk& chunk);
    bool FindEnd(CChunk& chunk);

    Platform::HBITMAP DetachBitmap()
    {
        Platform::HBITMAP bitmap = m_bitmap;
        m_bitmap = nullptr;
        return bitmap;
    }
    bool IsTranslucent() const { return m_translucent; }

private:
    bool StartInflation();
    bool InflatePiece(std::size_t size);
    bool FinishBlockRows();
    void StartBlock();
    bool FinishRow(std::size_t index);

    std::FILE* m_file;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::size_t m_pixelBytes = 0;
    std::size_t m_rowBytes = 0;
    std::uint32_t* m_words = nullptr;
    Platform::HBITMAP m_bitmap = nullptr;
    bool m_translucent = false;

    z_stream m_stream{};
    bool m_streamOpen = false;
    bool m_streamEnded = false;
    std::unique_ptr<std::uint8_t[]> m_input;
    std::unique_ptr<std::uint8_t[]> m_block;
    std::unique_ptr<std::uint8_t[]> m_above;
    std::size_t m_blockCapacityRows = 0;
    // The rows finished before the current block, the block's rows, and those of them finished.
    std::uint32_t m_rowsBeforeBlock = 0;
    std::size_t m_blockRows = 0;
    std::size_t m_blockRowsFinished = 0;
};

bool CPlainPngRead::ReadHeader()
{
    std::uint8_t signature[sizeof kSignature];
    if (!ReadBytes(m_file, signature, sizeof signature) || std::memcmp(signature, kSignature, sizeof kSignature) != 0)
        return false;
    CChunk chunk;
    std::uint8_t body[13];
    if (!ReadChunkHeader(m_file, chunk) || !chunk.Is("IHDR") || chunk.length != sizeof body ||
        !ReadBytes(m_file, body, sizeof body) || !CheckChunkCrc(m_file, crc32(chunk.crc, body, sizeof body)))
        return false;
    m_width = ReadBigEndian(body);
    m_height = ReadBigEndian(body + 4);
    const std::uint8_t depth = body[8];
    const std::uint8_t colorType = body[9];
    m_pixelBytes = colorType == 2 ? 3 : colorType == 6 ? 4 : 0;
    m_rowBytes = m_pixelBytes * m_width;
    // Compression, filter method and interlacing: all 0.
    return m_width >= 1 && m_width <= kLargestSide && m_height >= 1 && m_height <= kLargestSide && depth == 8 &&
           m_pixelBytes != 0 && body[10] == 0 && body[11] == 0 && body[12] == 0;
}

// A palette (which an RGB picture may suggest), another critical chunk or a transparency
// chunk before the image data leaves the file to libpng.
bool CPlainPngRead::FindImageData(CChunk& chunk)
{
    for (;;) {
        if (!ReadChunkHeader(m_file, chunk))
            return false;
        if (chunk.Is("IDAT"))
            return true;
        if (chunk.IsCritical() || chunk.Is("tRNS") || !SkipChunk(m_file, chunk))
            return false;
    }
}

bool CPlainPngRead::StartInflation()
{
    const std::size_t stride = m_rowBytes + 1;
    m_blockCapacityRows = std::max<std::size_t>(1, kOutputBlock / stride);
    m_input.reset(NewBytes(kInputPiece));
    m_block.reset(NewBytes(std::min<std::size_t>(m_blockCapacityRows, m_height) * stride + 1));
    m_above.reset(NewBytes(m_rowBytes));
    if (m_input == nullptr || m_block == nullptr || m_above == nullptr)
        return false;
    // The first row has zeros above it.
    std::memset(m_above.get(), 0, m_rowBytes);
    m_bitmap = CreateDIBSectionBitmap(Core::C2DSize(static_cast<int>(m_width), static_cast<int>(m_height)), 32);
    m_words = static_cast<std::uint32_t*>(GetHBitmapBits(m_bitmap));
    if (m_words == nullptr || inflateInit(&m_stream) != Z_OK)
        return false;
    m_streamOpen = true;
#if ZLIB_VERNUM >= 0x1290
    // As libpng is told to: the chunks' checksums already caught a damaged file, and the
    // stream's own costs a tenth of the read.
    inflateValidate(&m_stream, 0);
#endif
    StartBlock();
    return true;
}

void CPlainPngRead::StartBlock()
{
    m_blockRows = std::min<std::size_t>(m_blockCapacityRows, m_height - m_rowsBeforeBlock);
    m_blockRowsFinished = 0;
    // One byte beyond the last row catches a stream longer than the picture.
    const bool last = m_rowsBeforeBlock + m_blockRows == m_height;
    m_stream.next_out = m_block.get();
    m_stream.avail_out = static_cast<uInt>(m_blockRows * (m_rowBytes + 1) + (last ? 1 : 0));
}

bool CPlainPngRead::FinishRow(std::size_t index)
{
    const std::size_t stride = m_rowBytes + 1;
    std::uint8_t* line = m_block.get() + index * stride;
    const std::uint8_t* above = index == 0 ? m_above.get() : line - stride + 1;
    if (!UnfilterRow(line[0], line + 1, above, m_rowBytes, m_pixelBytes))
        return false;
    std::uint32_t* words = m_words + static_cast<std::size_t>(m_rowsBeforeBlock + index) * m_width;
    if (m_pixelBytes == 3)
        ExpandRgbPixels(line + 1, words, m_width);
    else if (PremultiplyRgbaPixels(line + 1, words, m_width))
        m_translucent = true;
    return true;
}

// Finishes the rows the block holds whole; a full block starts the next one.
bool CPlainPngRead::FinishBlockRows()
{
    const std::size_t stride = m_rowBytes + 1;
    const std::size_t written = static_cast<std::size_t>(m_stream.next_out - m_block.get());
    if (written > m_blockRows * stride)
        return false;
    for (; m_blockRowsFinished < written / stride; ++m_blockRowsFinished)
        if (!FinishRow(m_blockRowsFinished))
            return false;
    if (m_blockRowsFinished < m_blockRows || m_rowsBeforeBlock + m_blockRows == m_height)
        return true;
    std::memcpy(m_above.get(), m_block.get() + (m_blockRows - 1) * stride + 1, m_rowBytes);
    m_rowsBeforeBlock += static_cast<std::uint32_t>(m_blockRows);
    StartBlock();
    return true;
}

bool CPlainPngRead::InflatePiece(std::size_t size)
{
    m_stream.next_in = m_input.get();
    m_stream.avail_in = static_cast<uInt>(size);
    while (m_stream.avail_in > 0) {
        // Data after the stream's end: libpng decides what to make of it.
        if (m_streamEnded)
            return false;
        const int status = inflate(&m_stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            return false;
        m_streamEnded = status == Z_STREAM_END;
        if (!FinishBlockRows())
            return false;
    }
    return true;
}

bool CPlainPngRead::ReadImageData(CChunk& chunk)
{
    if (!StartInflation())
        return false;
    do {
        uLong crc = chunk.crc;
        for (std::uint32_t left = chunk.length; left > 0;) {
            const std::size_t piece = std::min<std::size_t>(left, kInputPiece);
            if (!ReadBytes(m_file, m_input.get(), piece))
                return false;
            crc = crc32(crc, m_input.get(), static_cast<uInt>(piece));
            if (!InflatePiece(piece))
                return false;
            left -= static_cast<std::uint32_t>(piece);
        }
        if (!CheckChunkCrc(m_file, crc) || !ReadChunkHeader(m_file, chunk))
            return false;
    } while (chunk.Is("IDAT"));
    return m_streamEnded && m_rowsBeforeBlock + m_blockRowsFinished == m_height;
}

// Ancillary chunks may follow the image data; libpng reads up to IEND, which must be whole.
bool CPlainPngRead::FindEnd(CChunk& chunk)
{
    for (;;) {
        if (chunk.Is("IEND"))
            return chunk.length == 0 && CheckChunkCrc(m_file, chunk.crc);
        if (chunk.IsCritical() || !SkipChunk(m_file, chunk) || !ReadChunkHeader(m_file, chunk))
            return false;
    }
}

} // namespace

Platform::HBITMAP ReadPlainPngFile(std::FILE* file, bool& translucent)
{
    if (file == nullptr)
        return nullptr;
    CPlainPngRead read(file);
    CChunk chunk;
    if (!read.ReadHeader() || !read.FindImageData(chunk) || !read.ReadImageData(chunk) || !read.FindEnd(chunk))
        return nullptr;
    translucent = read.IsTranslucent();
    return read.DetachBitmap();
}

} // namespace Zorvik::Graphics
