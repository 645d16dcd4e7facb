# The game's icon: Yuri standing (the first idle frame of her sheet, see yuri.atlas.json) scaled
# up square by square on the night sky. dw_yuri_icon(OUT size) adds the command that writes it.
find_program(DW_CONVERT convert REQUIRED)
set(DW_YURI ${PROJECT_SOURCE_DIR}/Assets/Sprites/yuri.png)
function(dw_yuri_icon out size)
  math(EXPR scale "${size} * 100 / 64")
  add_custom_command(OUTPUT ${out}
    COMMAND ${DW_CONVERT} ${DW_YURI} -crop 24x40+1+1 +repage -filter point -resize ${scale}%
      -background "#0b1020" -gravity center -extent ${size}x${size} ${out}
    DEPENDS ${DW_YURI} VERBATIM)
endfunction()
