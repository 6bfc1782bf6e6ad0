# cmake -DOUTPUT=file -DINPUTS="a;b;c" -P concat.cmake: the inputs one after the other, each on new lines.
file(WRITE ${OUTPUT}.tmp "")
foreach(input ${INPUTS})
  file(READ ${input} text)
  file(APPEND ${OUTPUT}.tmp "${text}\n")
endforeach()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
