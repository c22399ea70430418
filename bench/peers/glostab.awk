# The entry record conversion as a user would write it in awk (run with
# LC_ALL=C mawk -f glostab.awk pairs > records). Lines keep their CR, so the
# record ends in CR LF as the pair file's lines do.
BEGIN {
  code["(m.)"] = "m"; code["(f.)"] = "f"; code["(n.)"] = "n"; code["(pl.)"] = "S"
  code["(f.pl.)"] = "fS"; code["(m/f)"] = "mf"; code["(m/f.)"] = "mf"; code["(m/f."] = "mf"
}
NR % 2 == 1 {
  head = $0
  sub(/\r$/, "", head)
  if (head ~ /[\304\326\334\344\366\374\337]/) {
    gsub(/\304/, "A^", head); gsub(/\326/, "O^", head); gsub(/\334/, "U^", head)
    gsub(/\344/, "a^", head); gsub(/\366/, "o^", head); gsub(/\374/, "u^", head)
    gsub(/\337/, "s|s", head)
  }
  if (head ~ /^[A-Z]([a-z{|}~\177]|\^[a-z{|}~\177])/) head = tolower(substr(head, 1, 1)) substr(head, 2)
  next
}
{
  gender = ""
  gloss = $0
  if (match(gloss, /^\((m\.\)|f\.\)|n\.\)|pl\.\)|f\.pl\.\)|m\/f\)|m\/f\.\)?)/)) {
    gender = code[substr(gloss, 1, RLENGTH)]
    gloss = substr(gloss, RLENGTH + 1)
  }
  printf "%s\t\t%s\t%s\n", head, gender, gloss
}
