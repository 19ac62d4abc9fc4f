#include "platform/settings/SettingsFile.h"

#include "common/Error.h"
#include "platform/files/SaveFile.h"
#include "platform/settings/IniLines.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace tormuna {

namespace {
// What stands at a path that is not a plain file, as a message says it.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string NotAFile(const std::filesystem::path& file, mode_t mode) {
    return file.string() + " is " + KindOf(mode) + ", not a file of settings";
}

// The bytes of the settings file, read once by opening it; empty when there
// is no file (or a link whose file is still to be made). A FIFO or device is
// opened without waiting and not read.
std::string ReadOnce(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return {};
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw Error(NotAFile(file, st.st_mode));
        throw Error("Cannot read " + file.string() + ": " + std::strerror(error));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw Error("Cannot read " + file.string() + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw Error(NotAFile(file, st.st_mode));
    constexpr std::size_t kMost = 4 * 1024 * 1024;
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Error("Cannot read " + file.string() + ": " + std::strerror(errno));
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
        if (bytes.size() > kMost) throw Error(file.string() + " is too large to be a file of settings");
    }
    return bytes;
}

std::string NamedLine(const std::pair<std::size_t, std::string>& line, const std::filesystem::path& file) {
    return "line " + std::to_string(line.first) + " of " + file.string() + " (\"" + line.second + "\")";
}

// The reader looks for a key only in the last section whose name sorts at
// or before it: a section within ours ("[Settings\Archive]", "[Settings/]")
// sorting between ours and a key hides the key. Both the reading and the
// save refuse such a file, naming the section's first header to the user,
// who knows neither the reader nor how it sorts.
std::string HidingSection(std::string_view data, const SectionKeys& keys, const std::filesystem::path& file) {
    std::map<QString, std::size_t> headers; // where each section is first opened
    IniLine line;
    for (std::size_t pos = IniDataStart(data); NextIniLine(data, pos, line);) {
        const std::string_view text = data.substr(line.Start, line.End - line.Start);
        if (text.starts_with('[')) headers.try_emplace(SectionPrefix(text), line.Start);
    }
    const QString section = QString::fromStdString(keys.Section) + "/";
    for (const std::string& name : keys.Names) {
        auto hiding = headers.upper_bound(section + QString::fromStdString(name));
        if (hiding == headers.begin() || (--hiding)->first <= section) continue;
        const auto [number, text] = LineAt(data, hiding->second);
        return "Line " + std::to_string(number) + " of " + file.string() + " (\"" + text +
               "\") starts a section inside [" + keys.Section + "], which hides " + keys.What +
               " from the program";
    }
    return {};
}

// A part of the old file and what stands there in the new one.
struct Change {
    std::size_t From, To;
    std::string Bytes;
};

// Just past a line of the section.
struct Place {
    std::size_t At;
    bool Ours; // the line before it is written anew
};

// What the old file holds of the section, as the reader reads it: our
// keys' lines written anew, and where the keys not there can go.
struct OurLines {
    std::vector<Change> Rewrites;
    std::vector<bool> Present; // by the keys' order
    // Keys not yet in the file follow the last of ours in the section, or
    // else the section's last line.
    std::optional<Place> AfterOurs, AfterSection;
    IniLine Last;
};

// Step 1: our keys' lines, as the reader finds them. Only a key's own line
// is written anew: a line the reader takes as part of its value is
// another's, unless it is blank, and is named in the Error thrown.
OurLines FindOurLines(std::string_view old, const QString& section, const IniKeyTexts& values,
                      const std::filesystem::path& file) {
    OurLines found;
    found.Present.assign(values.size(), false);
    QString prefix;
    IniLine line;
    std::size_t pos = IniDataStart(old);
    while (NextIniLine(old, pos, line)) {
        found.Last = line;
        const std::string_view text = old.substr(line.Start, line.End - line.Start);
        bool ours = false;
        if (text.starts_with('[')) {
            prefix = SectionPrefix(text);
        } else if (line.Equals != std::string_view::npos) {
            const std::string_view key = IniTrimmed(old.substr(line.Start, line.Equals - line.Start));
            const QString name = prefix + IniName(key);
            const QString lookup = IniLookupName(name);
            for (std::size_t k = 0; k < values.size(); ++k) {
                const QString ourKey = section + QString::fromStdString(values[k].first);
                if (lookup != ourKey) continue;
                // A key the store looks up as ours but written otherwise
                // ("Settings\Border" in General, "\Settings\Border") is
                // written anew to agree, and the key goes in the section too:
                // the store may read the first in place of ours, and Qt's own
                // writer turns the second into the first.
                ours = prefix == section && name == ourKey;
                found.Present[k] = found.Present[k] || ours;
                const std::size_t ownEnd = LineEndFrom(old, line.Start);
                const std::size_t lastEnd = LineEndFrom(old, line.End);
                for (std::size_t at = ownEnd; at < lastEnd;) {
                    const std::size_t from = PastLineEnd(old, at);
                    at = LineEndFrom(old, from);
                    if (!IniTrimmed(old.substr(from, at - from)).empty())
                        throw Error(
                            NamedLine(LineAt(old, from), file) + " is read as part of \"" + values[k].first +
                            "\" on line " + std::to_string(LineAt(old, line.Start).first) +
                            ", which the save writes anew; correct or remove those lines and save again");
                }
                // A blank after a closing backslash is escaped by it and stays.
                const std::size_t keyFrom = static_cast<std::size_t>(key.data() - old.data());
                const std::string_view written =
                    key.ends_with('\\') ? old.substr(keyFrom, line.Equals - keyFrom) : key;
                found.Rewrites.push_back(
                    {line.Start, ownEnd, std::string(written) + "=" + IniValueText(values[k].second)});
            }
        }
        if (prefix != section) continue;
        const Place here{PastLineEnd(old, LineEndFrom(old, line.End)), ours};
        found.AfterSection = here;
        if (ours) found.AfterOurs = here;
    }
    return found;
}

// Step 2: where the keys not yet in the file go.
Place PlaceToAdd(std::string_view old, const OurLines& found) {
    return found.AfterOurs.value_or(found.AfterSection.value_or(Place{old.size(), false}));
}

// Step 3: the line ends before what is added at the end of the file, so
// that it does not become part of the last line: a line end of its own, one
// more after a backslash, and a blank line before a new section.
int LineEndsBefore(std::string_view old, const OurLines& found, Place place, bool newSection,
                   const std::filesystem::path& file) {
    if (place.At != old.size() || IniTrimmed(old).empty()) return 0;
    int ends = IsLineEnd(old.back()) ? 0 : 1;
    if (place.Ours) return ends;
    if (found.Last.OpenQuote)
        throw Error(NamedLine(LineAt(old, found.Last.Start), file) +
                    " opens a quote that the file never closes, so nothing can follow it; "
                    "correct or remove that line and save again");
    if (found.Last.End == old.size()) ends = 1;
    return ends + (found.Last.OpenEscape || newSection ? 1 : 0);
}

// Step 4: the old bytes with the changes made. An addition goes before a
// line written anew at the same place.
std::string WithChanges(std::string_view old, std::vector<Change> changes) {
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        return std::pair(a.From, a.To) < std::pair(b.From, b.To);
    });
    std::string bytes;
    bytes.reserve(old.size() + 1024);
    std::size_t from = 0;
    for (const Change& c : changes) {
        bytes.append(old.substr(from, c.From - from));
        bytes += c.Bytes;
        from = c.To;
    }
    bytes.append(old.substr(from));
    return bytes;
}

// The file with the keys set. Every line but theirs stays as it is, byte for
// byte; a line that cannot stay so is named in the Error thrown.
std::string WithKeys(std::string_view old, const std::string& sectionName, const IniKeyTexts& values,
                     const std::string& what, const std::filesystem::path& file) {
    const QString section = QString::fromStdString(sectionName) + "/";
    OurLines found = FindOurLines(old, section, values, file);
    std::vector<std::string> names;
    for (const auto& [name, text] : values)
        names.push_back(name);
    if (const std::string hiding = HidingSection(old, {sectionName, names, what}, file); !hiding.empty())
        throw Error(hiding + "; correct or remove that line and save again");
    // The first line end of the file serves the lines added.
    const std::size_t firstEnd = LineEndFrom(old, 0);
    const std::string eol = firstEnd == old.size()
                                ? "\n"
                                : std::string(old.substr(firstEnd, PastLineEnd(old, firstEnd) - firstEnd));
    std::string added;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!found.Present[k])
            added += IniKeyText(values[k].first) + "=" + IniValueText(values[k].second) + eol;
    std::vector<Change> changes = std::move(found.Rewrites);
    if (!added.empty()) {
        const Place place = PlaceToAdd(old, found);
        const bool newSection = !found.AfterSection;
        if (newSection) added = "[" + sectionName + "]" + eol + added;
        for (int ends = LineEndsBefore(old, found, place, newSection, file); ends > 0; --ends)
            added = eol + added;
        changes.push_back({place.At, place.At, added});
    }
    return WithChanges(old, std::move(changes));
}

// A lock its writer left behind: one of a process of this machine that has
// ended, or one left empty for a second. A writer killed between making the
// lock file and writing its process into it leaves the latter, which Qt
// takes for stale only after half a minute; no live writer leaves it empty
// for a second.
bool LeftBehind(QLockFile& lock) {
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app))
        return pid > 0 && host == QSysInfo::machineHostName() && ::kill(pid, 0) != 0 && errno == ESRCH;
    const QFileInfo info(lock.fileName());
    return info.exists() && info.lastModified().msecsTo(QDateTime::currentDateTime()) >= 1000;
}

bool TakeLeftBehind(QLockFile& lock) {
    return lock.tryLock(0) || (LeftBehind(lock) && lock.removeStaleLockFile() && lock.tryLock(0));
}

// Removes the lock when it was left behind. Qt's writers remove a stale
// lock only while holding a second lock, its remover's, so that two of them
// never remove one another's fresh lock; so does this.
bool ClearLeftBehind(QLockFile& lock) {
    if (!LeftBehind(lock)) return false;
    QLockFile remover(lock.fileName() + ".rmlock");
    return TakeLeftBehind(remover) && LeftBehind(lock) && lock.removeStaleLockFile();
}

// False when another holds the lock for longer than wait. A lock file that
// cannot be made at all (a full disk, a folder not to be written) lets no
// Qt writer write either, and the save itself then says why it cannot.
// Tried every few milliseconds: Qt's own wait doubles its pauses up to
// seconds, and a save waiting so misses every moment the lock is free
// while another program saves again and again.
bool TakeLock(QLockFile& lock, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (lock.tryLock(0)) break;
        if (lock.error() != QLockFile::LockFailedError) return true;
        if (ClearLeftBehind(lock)) continue;
        if (std::chrono::steady_clock::now() >= until) return false;
        // Pauses of their own length, so that two waiting saves do not keep step.
        static thread_local std::minstd_rand pause(static_cast<unsigned>(::getpid()));
        ::usleep(static_cast<useconds_t>(5000 + pause() % 10000));
    }
    // A remover's lock left behind by a killed writer stays in the folder
    // for good once the lock it guarded is gone, and one found stale was
    // removed under a remover's lock of its own. With the lock taken, no
    // writer removes it, so these go at once, even one just being made;
    // one that a live writer holds locked is never removed.
    QString remover = lock.fileName();
    for (int depth = 0; depth < 3; ++depth) {
        remover += ".rmlock";
        if (QFileInfo::exists(remover)) QLockFile(remover).removeStaleLockFile();
    }
    return true;
}

std::string LockProblem(const std::filesystem::path& file, std::chrono::milliseconds waited) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", std::chrono::duration<double>(waited).count());
    return file.string() + " is being saved by another program, which has held its lock " + file.string() +
           ".lock for more than " + seconds +
           " seconds; the file is left as it was: try again once that "
           "program has finished";
}
} // namespace

QString StoredText(QSettings& store, const QString& key, const QString& fallback) {
    const QVariant v = store.value(key);
    if (!v.isValid()) return fallback;
    if (v.typeId() != QMetaType::QStringList) return v.toString();
    std::string data;
    try {
        data = ReadOnce(store.fileName().toStdString());
    } catch (const Error&) {
        return v.toStringList().join(", ");
    }
    if (auto written = WrittenValue(data, key)) return *written;
    return v.toStringList().join(", ");
}

std::unique_ptr<QSettings> OpenSettingsFile(const std::filesystem::path& file, const SectionKeys& keys,
                                            std::string* problem, MissingFile missing) {
    std::string why;
    // Read through once as the save reads it: a file that opens but fails on
    // reading would otherwise be taken by the store for an empty one.
    try {
        struct stat st {};
        const bool there = ::stat(file.c_str(), &st) == 0;
        if (!there && errno == ENOENT) {
            if (missing == MissingFile::Refused) why = "no settings file " + file.string();
        } else if (there && !S_ISREG(st.st_mode)) {
            // Not even opened: opening a device can do more than read it.
            why = NotAFile(file, st.st_mode);
        } else if (const std::string hiding = HidingSection(ReadOnce(file), keys, file); !hiding.empty()) {
            why = hiding + "; correct or remove that line";
        }
    } catch (const Error& e) {
        why = e.what();
    }
    // An empty store reads no file at all.
    auto store = std::make_unique<QSettings>(why.empty() ? QString::fromStdString(file.string()) : QString(),
                                             QSettings::IniFormat);
    if (why.empty() && store->status() == QSettings::AccessError) {
        why = "Cannot read " + file.string();
        store = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    }
    if (problem) *problem = why;
    return store;
}

void SaveIniSection(const std::filesystem::path& file, const std::string& section, const IniKeyTexts& values,
                    const std::string& what, std::chrono::milliseconds lockWait) {
    std::error_code ec;
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec))
        if (std::filesystem::create_directories(file.parent_path(), ec); ec)
            throw Error("Cannot make the folder " + file.parent_path().string() + ": " + ec.message());
    // Qt's own writers of the file hold this lock while they read, write
    // and rename it; a save under it neither loses their keys nor has
    // its own lost. A lock left by a writer that died is taken over.
    QLockFile lock(QFileInfo(QString::fromStdString(file.string())).absoluteFilePath() + ".lock");
    if (!TakeLock(lock, lockWait)) throw Error(LockProblem(file, lockWait));
    // Opened, never asked whether it exists: a file being replaced by
    // another program's save is either the old one or the new one.
    const std::string bytes = WithKeys(ReadOnce(file), section, values, what, file);
    SaveFile out(file);
    out.Write(bytes);
    // The store's own reader is the judge: the new file replaces the old
    // one only once each value reads back from it as it was given.
    {
        QSettings back(QString::fromStdString(out.NewFile().string()), QSettings::IniFormat);
        for (const auto& [name, text] : values) {
            const QString key = QString::fromStdString(section + "/" + name);
            if (StoredText(back, key, "\x01missing").toStdString() != text)
                throw Error("\"" + key.toStdString() + "\" would not read back from " + file.string() +
                            " as it was saved");
        }
    }
    out.Commit();
}

} // namespace tormuna
