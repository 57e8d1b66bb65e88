// SPDX-License-Identifier: GPL-3.0-or-later
// The project file reader on arbitrary bytes: it reads a project or says
// why not, never both, never neither; a project it reads is written back to
// a text it reads again as the same project, and saving that again with
// nothing changed gives the same text.
#include "project/projectfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ProjectFile::ReadResult result = ProjectFile::parse(bytes);
    if (bool(result.project) == !result.error.isEmpty())
        std::abort();
    if (!result.project)
        return 0;
    // Whatever the windows hold is merged in as a save would.
    const ProjectFile::Project saved = ProjectFile::merged(*result.project,
                                                           result.project->windows(),
                                                           result.project->openWindows());
    const QByteArray written = ProjectFile::serialize(saved);
    const ProjectFile::ReadResult again = ProjectFile::parse(written);
    if (!again.project || again.project->windows() != saved.windows()
        || again.project->openWindows() != saved.openWindows())
        std::abort();
    if (ProjectFile::serialize(*again.project) != written)
        std::abort();
    return 0;
}
