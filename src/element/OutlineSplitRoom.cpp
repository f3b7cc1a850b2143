// The crossing search's working memory, one per thread.
#include "element/OutlineSplitRoom.h"

namespace outlinecuts {

SplitRoom& TheSplitRoom()
{
    thread_local SplitRoom room;
    return room;
}

} // namespace outlinecuts
