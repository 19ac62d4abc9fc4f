/*
 * Turns birth-data fields into the fourteen-line file and back. FormatBirthDataFile writes one
 * value a line, choices through ChoiceText, each line ending in CRLF. ParseBirthDataFile drops a
 * UTF-8 byte-order mark, reads non-UTF-8 bytes as Windows-1252, splits the lines and checks each
 * choice against the list sizes given. ReadBirthDataFile opens the path without blocking, refuses
 * anything but a regular file within MaxBirthDataFileBytes, and hands the bytes to
 * ParseBirthDataFile. WriteBirthDataFile passes the formatted bytes to WriteWholeFile, and every
 * failure is thrown as Error.
 */
#include "app/BirthDataFile.h"

#include "common/Error.h"
#include "platform/files/SaveFile.h"
#include "platform/hindi/HindiCodec.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

namespace tormuna {

namespace {

// Parsing needs at least this many lines; any lines after the fourteenth are ignored.
constexpr int LineCount = 14;

// Choices are written with a sign position and a trailing blank: " 0 ", "-1 ".
std::string ChoiceText(int index) {
    // -1 gives "-1 " and 3 gives " 3 ". The index is widened to long before it is negated.
    return (index < 0 ? "-" : " ") + std::to_string(index < 0 ? -static_cast<long>(index) : index) + " ";
}

// Only spaces and tabs are stripped, from both ends; a line of nothing else becomes empty.
std::string Trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = line.find_last_not_of(" \t");
    return line.substr(first, last - first + 1);
}

// CR, LF or CRLF each end one line: "a\r\n\r\nb" gives "a", "", "b". A final line with no
// terminator is kept only if it is not empty.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Files written on older systems hold their names in the Windows Western
// code page; they read as the same letters here.
std::string ToUtf8(const std::string& bytes) {
    const QByteArray raw = QByteArray::fromStdString(bytes);
    // Decoding and re-encoding give back the same bytes only for valid UTF-8, which is kept as it
    // is. Otherwise every byte is read as Windows-1252; for example, a lone E9 is not valid UTF-8,
    // so it becomes é.
    if (QString::fromUtf8(raw).toUtf8() == raw) return bytes;
    return Windows1252ToUtf8(bytes);
}

// lineNo counts from 1, and the caller has already checked that there are LineCount lines.
int Choice(const std::vector<std::string>& lines, int lineNo, int count) {
    const std::string text = Trimmed(lines[static_cast<std::size_t>(lineNo - 1)]);
    int value = 0;
    // The '+' is skipped because from_chars does not accept a leading plus, so "+1" reads as 1.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // All digits but too large, such as "99999999999", gets its own message.
    if (!text.empty() && ec == std::errc::result_out_of_range && ptr == end)
        throw Error("Line " + std::to_string(lineNo) + " holds a number out of range: " + text);
    // An empty line, no number at all, or trailing text such as "1x" (which stops ptr before the
    // end) is refused.
    if (text.empty() || ec != std::errc() || ptr != end)
        throw Error("Line " + std::to_string(lineNo) + " holds no number: \"" + text + "\"");
    // -1 means none chosen, and count is the list's size: for Sex with count 2, only -1, 0 and 1
    // pass.
    if (value < -1 || value >= count)
        throw Error("Line " + std::to_string(lineNo) + " holds a choice outside its list: " + text);
    return value;
}

} // namespace

std::string FormatBirthDataFile(const BirthDataFields& f) {
    // The order here fixes each value's line number, which ParseBirthDataFile reads back by
    // position.
    const std::string lines[LineCount] = {"Horo",
                                          f.Name,
                                          f.DOB,
                                          f.TOB,
                                          ChoiceText(f.Sex),
                                          f.ZoneId,
                                          f.PlaceId,
                                          ChoiceText(f.WTC[0]),
                                          ChoiceText(f.WTC[1]),
                                          ChoiceText(f.WTC[2]),
                                          ChoiceText(f.Ayanamsa),
                                          ChoiceText(f.Language),
                                          f.VFrom,
                                          f.VYears};
    std::string out;
    for (const std::string& line : lines) {
        // A line break inside a value would shift every later line.
        for (char c : line)
            out += (c == '\r' || c == '\n') ? ' ' : c;
        out += "\r\n";
    }
    return out;
}

BirthDataFields ParseBirthDataFile(const std::string& bytes, const BirthDataLists& lists) {
    // Editors may start a UTF-8 file with a byte-order mark; it is no part of the header.
    const bool bom = bytes.starts_with("\xEF\xBB\xBF");
    // The mark's three bytes are cut off before the encoding is judged.
    const std::vector<std::string> lines = SplitLines(ToUtf8(bom ? bytes.substr(3) : bytes));
    // For example, a file of 13 lines is refused with both counts named.
    if (lines.size() < LineCount)
        throw Error("The file holds " + std::to_string(lines.size()) + " lines instead of " +
                    std::to_string(LineCount));
    // Free-text values are trimmed and never refused.
    auto text = [&](int lineNo) { return Trimmed(lines[static_cast<std::size_t>(lineNo - 1)]); };
    // The first line is not checked: any header reads.
    BirthDataFields f;
    f.Name = text(2);
    f.DOB = text(3);
    f.TOB = text(4);
    // Lines are read in order, so the lowest bad choice line is the one named.
    f.Sex = Choice(lines, 5, lists.Sex);
    f.ZoneId = text(6);
    f.PlaceId = text(7);
    for (int k = 0; k <= 2; ++k)
        f.WTC[k] = Choice(lines, 8 + k, lists.WTC[k]);
    f.Ayanamsa = Choice(lines, 11, lists.Ayanamsa);
    f.Language = Choice(lines, 12, lists.Language);
    f.VFrom = text(13);
    f.VYears = text(14);
    return f;
}

void WriteBirthDataFile(const std::filesystem::path& path, const BirthDataFields& f) {
    WriteWholeFile(path, FormatBirthDataFile(f));
}

BirthDataFields ReadBirthDataFile(const std::filesystem::path& path, const BirthDataLists& lists) {
    // Opened without waiting, so that a pipe or a device cannot hold the
    // window; only a regular file of a sensible size is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw Error("Cannot read " + path.string() + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // errno is saved first, since close may change it.
        const int err = errno;
        ::close(fd);
        throw Error("Cannot read " + path.string() + ": " + std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Error("Cannot read " + path.string() + ": it is not a file of birth data but " +
                    (S_ISDIR(st.st_mode) ? "a folder" : "a pipe, socket or device"));
    }
    // Judged by the size fstat reports: a 70000-byte file is refused as "at 68 KB", with the limit
    // given as 64 KB.
    if (st.st_size > MaxBirthDataFileBytes) {
        ::close(fd);
        throw Error("Cannot read " + path.string() + ": at " + std::to_string(st.st_size / 1024) +
                    " KB it is too large for a file of birth data (at most " +
                    std::to_string(MaxBirthDataFileBytes / 1024) + " KB)");
    }
    QFile file;
    // QFile takes over the descriptor and closes it when destroyed; only when open fails is it
    // closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Error("Cannot read " + path.string() + ": " + file.errorString().toStdString());
    }
    // Read no further than the limit, should the file grow meanwhile.
    const QByteArray bytes = file.read(MaxBirthDataFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw Error("Cannot read " + path.string() + ": " + file.errorString().toStdString());
    if (bytes.size() > MaxBirthDataFileBytes)
        throw Error("Cannot read " + path.string() + ": it is too large for a file of birth data");
    return ParseBirthDataFile(bytes.toStdString(), lists);
}

} // namespace tormuna
