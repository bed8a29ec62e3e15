// The page-start index: for each page that the preview's count has passed,
// all that the layout needs to start there, so that showing any page costs
// what laying out one page does.
#pragma once

#include "app/appstate.h"

// Frees the index; it then holds no page.
void ClearPageIndex(PAGEINDEX *index);
// Keeps scan, as the count stands where page begins, as the start of page;
// page must be the one after the last held. FALSE when the block cannot grow.
BOOL AddPageStart(PAGEINDEX *index, int page, const SCANPOS *scan);
// Where page begins, as the count stood there (its page may still be
// pending): the count resumes from it.
BOOL CountPositionAt(const PAGEINDEX *index, int page, SCANPOS *scan);
// The same, as a pass that lays out page from its start begins it.
BOOL PageStart(const PAGEINDEX *index, int page, SCANPOS *scan);
// Keeps the starts of pages 1 to pages only.
void TruncatePageIndex(PAGEINDEX *index, int pages);
// The last page held that starts at or before pos; 0 when none does.
int LastPageStartingBy(const PAGEINDEX *index, DWORD pos);
