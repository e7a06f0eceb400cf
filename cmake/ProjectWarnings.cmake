# SPDX-License-Identifier: Apache-2.0
# Warnings for the project's own targets. Third-party headers come in as
# SYSTEM includes, so they do not trip these.
function(ovrinta_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                         -Wnon-virtual-dtor -Wcast-align -Wunused -Woverloaded-virtual)
  if(OVRINTA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
