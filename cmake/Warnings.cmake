# Warnings every target of ours is compiled with.
add_library(zolmar_warnings INTERFACE)
target_compile_options(zolmar_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
