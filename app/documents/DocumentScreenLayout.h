// SPDX-License-Identifier: Apache-2.0
#pragma once

class QLabel;
class QLayout;
class QWidget;

// Lays out a document print screen on `screen`: a top bar 50 high with the
// back button (which pops the navigation stack) and `title`, then a white
// rounded card, scrollable, with `settings` on the left and `preview` on the
// right taking twice the width.
void layOutDocumentScreen(QWidget *screen, QLabel *title, QWidget *settings, QLayout *preview);
