# SPDX-License-Identifier: Apache-2.0
# Where things go when installed, and what the built programs know of it.
#
# The installed programs find their libraries, and the libraries their
# assets, relative to themselves ($ORIGIN), so an installed tree works from
# any prefix and after being moved.
file(RELATIVE_PATH ovrinta_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(CMAKE_INSTALL_RPATH "$ORIGIN/${ovrinta_bin_to_lib}")

# The assets' folder below the data directory, and the way there from the
# library folder, installed and in the build tree.
set(OVRINTA_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/ovrinta)
file(RELATIVE_PATH OVRINTA_LIB_TO_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_LIBDIR}
     ${CMAKE_INSTALL_PREFIX}/${OVRINTA_ASSETS_INSTALL_DIR})
set(OVRINTA_BUILD_ASSETS_DIR ${CMAKE_BINARY_DIR}/share/ovrinta)
file(RELATIVE_PATH OVRINTA_LIB_TO_BUILD_ASSETS ${CMAKE_BINARY_DIR}/lib ${OVRINTA_BUILD_ASSETS_DIR})

# The version of every program, from project().
configure_file(${CMAKE_CURRENT_LIST_DIR}/OvrintaVersion.h.in
               ${CMAKE_BINARY_DIR}/generated/OvrintaVersion.h @ONLY)
add_library(ovrinta_version INTERFACE)
target_include_directories(ovrinta_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
