# SPDX-License-Identifier: Apache-2.0
# Precompiled headers: the Qt and standard headers nearly every source
# includes are parsed once per library instead of once per source. Sources
# still include what they use, so a build with -DOVRINTA_PCH=OFF works the
# same, only slower. A compiler cache keeps precompiled builds when it may
# ignore the header's time stamps (scripts/test.sh sets the sloppiness).
option(OVRINTA_PCH "Precompile the common Qt and standard headers" ON)

set(ovrinta_pch_standard
  <algorithm> <array> <chrono> <cmath> <functional> <memory> <optional> <string> <utility> <vector>)
set(ovrinta_pch_qt_core
  <QByteArray> <QDir> <QFile> <QFuture> <QList> <QObject> <QPointF> <QRectF> <QSizeF> <QString>
  <QStringList>)
set(ovrinta_pch_qt_gui <QColor> <QFont> <QImage> <QPainter> <QPixmap>)
set(ovrinta_pch_qt_widgets
  <QHBoxLayout> <QLabel> <QLineEdit> <QPushButton> <QToolButton> <QVBoxLayout> <QWidget>)
set(ovrinta_pch_gtest <gtest/gtest.h> <filesystem> <fstream> <sstream>)

# ovrinta_precompile(<target> <header sets...>): the target precompiles the
# standard headers and the named sets (qt_core, qt_gui, qt_widgets,
# gtest: the lists ovrinta_pch_<set> above).
function(ovrinta_precompile target)
  if(NOT OVRINTA_PCH)
    return()
  endif()
  set(headers ${ovrinta_pch_standard})
  foreach(set IN LISTS ARGN)
    list(APPEND headers ${ovrinta_pch_${set}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# ovrinta_reuse_precompiled(<target> <owner>): the target uses the owner's
# precompiled headers. The compiler takes them only with the same flags and
# every macro the owner was compiled with defined alike (more macros are
# fine); otherwise -Winvalid-pch warns, an error under -Werror.
function(ovrinta_reuse_precompiled target owner)
  if(OVRINTA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()
